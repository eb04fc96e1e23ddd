// How each button kind's create makes its engine item: the object autoreleased, then
// initialised with the three images and no target; null when the images make no item.
#pragma once

class CCNode;

template <class Button>
Button* initCreatedButton(Button* button, CCNode* normalImage, CCNode* selectedImage, CCNode* disabledImage)
{
    button->autorelease();
    return button->initWithNormalSprite(normalImage, selectedImage, disabledImage, nullptr, nullptr) ? button
                                                                                                   : nullptr;
}
