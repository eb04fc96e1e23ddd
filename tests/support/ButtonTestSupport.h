// What the menu-button tests share: a target that counts the clicks it receives, and a
// button made by the button factory from a model, checked to be of the class the test
// expects and aimed at such a target.
#pragma once

#include "objects/widgets/VqPObjectButton.h"

#include <gtest/gtest.h>

#include <memory>

namespace button_test {

class Clicks : public CCObject {
public:
    void onClick(CCObject*) { ++count; }
    int count = 0;
};

// Null, with a failed expectation, when the factory makes no `Button`.
template <class Button>
Button* builtClicking(const std::shared_ptr<VqModelObjectButton>& model, Clicks& clicks)
{
    auto* button = dynamic_cast<Button*>(VqPObjectButton::createFromModel(model, nullptr));
    EXPECT_NE(button, nullptr);
    if (button != nullptr) {
        button->setTarget(&clicks, menu_selector(Clicks::onClick));
    }
    return button;
}

} // namespace button_test
