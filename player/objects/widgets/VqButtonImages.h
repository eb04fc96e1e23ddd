// The three images of a button made from an image and a selected-image container: the
// image, a slower animation of the selected image (or the image tinted grey), and the
// image tinted dark for the disabled look. An image without sprites gives a clear
// 100 × 100 square alone. Each image holds one reference for the builder until the
// object is destroyed: by then the engine item holds its own.
#pragma once

#include <memory>

class CCNode;
class CCSprite;
class VqModelSpriteContainer;
struct ccColor3B;

class ButtonImages {
public:
    ButtonImages(const std::shared_ptr<VqModelSpriteContainer>& image,
                 const std::shared_ptr<VqModelSpriteContainer>& selectedImage);
    ~ButtonImages();
    ButtonImages(const ButtonImages&) = delete;
    ButtonImages& operator=(const ButtonImages&) = delete;

    CCNode* normal() const { return m_normal; }
    CCNode* selected() const { return m_selected; }
    CCNode* disabled() const { return m_disabled; }

private:
    static bool hasSprites(const std::shared_ptr<VqModelSpriteContainer>& container);
    static CCSprite* tinted(const VqModelSpriteContainer& container, const ccColor3B& tint);

    CCNode* m_normal = nullptr;
    CCNode* m_selected = nullptr;
    CCNode* m_disabled = nullptr;
};
