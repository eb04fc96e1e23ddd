// Small stand-ins for the catalogue's sound, shape, sprite container, animation and
// image models, and a holder model with one reference attribute of each kind.
#pragma once

#include "ModelTestSupport.h"

#include "model/VqAttributeFundamental.h"
#include "model/VqAttributeModelReferences.h"
#include "model/VqAttributeSprite.h"

namespace model_test {

class TestSound : public VqModelClass<TestSound, VqModel> {
public:
    static constexpr const char kClassName[] = "TestSound";
    TestSound() : VqModelClass("") {}
};

class TestPolygon : public VqModelClass<TestPolygon, VqModel> {
public:
    static constexpr const char kClassName[] = "TestPolygon";
    TestPolygon() : VqModelClass("") {}
};

// A kind of TestPolygon, so a reference that accepts TestPolygon can be tried with a subclass.
class TestCircle : public VqModelClass<TestCircle, TestPolygon> {
public:
    static constexpr const char kClassName[] = "TestCircle";
};

class TestContainer : public VqModelClass<TestContainer, VqModel> {
public:
    static constexpr const char kClassName[] = "TestContainer";
    TestContainer() : VqModelClass("Container")
    {
        m_excluded = new VqAttributeBool(VqKeyName("Excluded From Atlas"), this);
    }
    // The copy looks its attribute up by key name instead of making a new one, so m_excluded
    // points into the copy rather than at the source's attribute. The other copy constructors here
    // follow the same pattern.
    TestContainer(const TestContainer& source) : VqModelClass(source)
    {
        m_excluded = attributeOfClass<VqAttributeBool>("Excluded From Atlas");
    }
    void setExcludedFromAtlas(bool excluded) { m_excluded->setValue(excluded); }
    bool excludedFromAtlas() const { return m_excluded->value(); }
    // A container's sprites are simply its children.
    const std::vector<std::shared_ptr<VqModel>>& sprites() const { return children(); }

private:
    VqAttributeBool* m_excluded;
};

// Sprite reference whose value is a TestContainer; both TestImage and the holder's Sprite
// attribute use it.
class TestSpriteAttribute : public VqAttributeIdentity<TestSpriteAttribute, VqBaseAttributeSprite<TestContainer>> {
public:
    static constexpr const char kClassName[] = "TestSpriteAttribute";
    using VqAttributeIdentity::VqAttributeIdentity;
};

class TestImage : public VqModelClass<TestImage, VqModel> {
public:
    static constexpr const char kClassName[] = "TestImage";
    TestImage() : VqModelClass("Image") { m_image = new TestSpriteAttribute(VqKeyName("Image"), this); }
    TestImage(const TestImage& source) : VqModelClass(source)
    {
        m_image = attributeOfClass<TestSpriteAttribute>("Image");
    }
    // silent is handed to setValue unchanged.
    void setImage(const std::shared_ptr<TestContainer>& container, bool silent) { m_image->setValue(container, silent); }
    std::shared_ptr<TestContainer> image() const { return m_image->value(); }

private:
    TestSpriteAttribute* m_image;
};

class TestAnimation : public VqModelClass<TestAnimation, VqModel> {
public:
    static constexpr const char kClassName[] = "TestAnimation";
    TestAnimation() : VqModelClass("")
    {
        m_duration = new VqAttributeFloat(VqKeyName("Duration"), this);
        m_loop = new VqAttributeBool(VqKeyName("Loop"), this);
        // Loop starts true; Duration keeps its attribute's default.
        m_loop->setValue(true);
    }
    TestAnimation(const TestAnimation& source) : VqModelClass(source)
    {
        m_duration = attributeOfClass<VqAttributeFloat>("Duration");
        m_loop = attributeOfClass<VqAttributeBool>("Loop");
    }
    bool loop() const { return m_loop->value(); }
    void setLoop(bool loop) { m_loop->setValue(loop); }
    float duration() const { return m_duration->value(); }
    void setDuration(float duration) { m_duration->setValue(duration); }
    void clearFrames()
    {
        // Walks a copy of the child list, so removing a frame cannot disturb the list being
        // walked.
        for (const auto& frame : std::vector<std::shared_ptr<VqModel>>(children())) {
            removeChild(frame, false);
        }
    }

private:
    VqAttributeFloat* m_duration;
    VqAttributeBool* m_loop;
};

class TestSoundAttribute : public VqAttributeIdentity<TestSoundAttribute, VqBaseAttributeModel<TestSound>> {
public:
    static constexpr const char kClassName[] = "TestSoundAttribute";
    using VqAttributeIdentity::VqAttributeIdentity;
};

// Refers to any kind of TestModel (like "Reference" to any placed object).
class TestModelAttribute : public VqAttributeIdentity<TestModelAttribute, VqBaseAttributeModel<TestModel>> {
public:
    static constexpr const char kClassName[] = "TestModelAttribute";
    using VqAttributeIdentity::VqAttributeIdentity;
};

// Differs from TestSoundAttribute only in its value class and in passing
// Registration::ownedByOwner instead of the default registration.
class TestShapeAttribute
    : public VqAttributeIdentity<TestShapeAttribute,
                                 VqBaseAttributeModel<TestPolygon, VqAttributeModelReference::Registration::ownedByOwner>> {
public:
    static constexpr const char kClassName[] = "TestShapeAttribute";
    using VqAttributeIdentity::VqAttributeIdentity;
};

// Animation reference parameterised by the animation, image and container test models above.
class TestAnimationAttribute
    : public VqAttributeIdentity<TestAnimationAttribute, VqBaseAttributeAnimation<TestAnimation, TestImage, TestContainer>> {
public:
    static constexpr const char kClassName[] = "TestAnimationAttribute";
    using VqAttributeIdentity::VqAttributeIdentity;
};

// One reference of each kind, as an asset holds them.
class TestHolder : public VqModelClass<TestHolder, VqModel> {
public:
    static constexpr const char kClassName[] = "TestHolder";
    // The attributes are created on this and not kept in fields. The accessors below find them
    // again by key name on each call, so a copy needs no pointers re-found. Each key name used
    // here is in the test key list.
    TestHolder() : VqModelClass("Holder")
    {
        new TestSoundAttribute(VqKeyName("Sound"), this);
        new TestShapeAttribute(VqKeyName("Shape"), this);
        new TestAnimationAttribute(VqKeyName("Animation"), this);
        new TestSpriteAttribute(VqKeyName("Sprite"), this);
        new TestModelAttribute(VqKeyName("Reference"), this);
    }
    // Each accessor dereferences the lookup, so it relies on the constructor having added that
    // attribute under the same name and class.
    TestSoundAttribute& sound() const { return *attributeOfClass<TestSoundAttribute>("Sound"); }
    TestShapeAttribute& shape() const { return *attributeOfClass<TestShapeAttribute>("Shape"); }
    TestAnimationAttribute& animation() const { return *attributeOfClass<TestAnimationAttribute>("Animation"); }
    TestSpriteAttribute& sprite() const { return *attributeOfClass<TestSpriteAttribute>("Sprite"); }
    TestModelAttribute& reference() const { return *attributeOfClass<TestModelAttribute>("Reference"); }
};

} // namespace model_test
