// CCObject: the reference-counted base of every engine object.
// Ownership: `new` gives a count of 1, retain/release adjust it, autorelease hands one
// reference to the current thread's pool, which drops it when drained (once per frame
// on the main thread).
#pragma once

#include <cstddef>
#include <type_traits>

class CCNode;
class CCEvent;

class CCObject {
public:
    CCObject();
    CCObject(const CCObject&) = delete;
    CCObject& operator=(const CCObject&) = delete;
    virtual ~CCObject();

    void retain();
    // Drops one reference; the object deletes itself when the last one goes.
    void release();
    // Hands one reference to the calling thread's autorelease pool; legal inside a
    // constructor.
    CCObject* autorelease();

    unsigned int retainCount() const { return m_referenceCount; }
    bool isSingleReference() const { return m_referenceCount == 1; }
    unsigned int uniqueId() const { return m_id; }
    // Objects constructed and not yet destroyed, in the whole process; tests compare it
    // with a baseline to find leaks.
    static std::size_t liveCount();

    virtual bool isEqual(const CCObject* object) const { return this == object; }
    // Scheduler targets that are not nodes override this to be called once per frame
    // with the frame's time step in seconds (usually 1/60).
    virtual void update(float) {}

private:
    unsigned int m_id;
    unsigned int m_referenceCount = 1;
    unsigned int m_autoreleaseCount = 0;

    friend class CCAutoreleasePool;
};

// Member callbacks as the engine stores them: a target object and a pointer to one
// of its member functions.
typedef void (CCObject::*SEL_SCHEDULE)(float);
typedef void (CCObject::*SEL_CallFunc)();
typedef void (CCObject::*SEL_CallFuncN)(CCNode*);
typedef void (CCObject::*SEL_CallFuncO)(CCObject*);
typedef void (CCObject::*SEL_MenuHandler)(CCObject*);

// The game code names its callbacks through these, e.g. schedule_selector(Hero::tick); they
// stay macros because the argument is a member name, not a value.
#define schedule_selector(selector) static_cast<SEL_SCHEDULE>(&selector)
#define callfunc_selector(selector) static_cast<SEL_CallFunc>(&selector)
#define callfuncN_selector(selector) static_cast<SEL_CallFuncN>(&selector)
#define callfuncO_selector(selector) static_cast<SEL_CallFuncO>(&selector)
#define menu_selector(selector) static_cast<SEL_MenuHandler>(&selector)

// Makes `slot` (a member holding an optional object) hold `object`, which may be null.
// The new object is retained before the old one is released, so assigning the object
// already held is safe.
template <typename T>
void assignRetained(T*& slot, std::type_identity_t<T>* object)
{
    if (object != nullptr) {
        object->retain();
    }
    if (slot != nullptr) {
        slot->release();
    }
    slot = object;
}

// Drops the reference `slot` holds, if any, and leaves it null.
template <typename T>
void releaseHeld(T*& slot)
{
    assignRetained(slot, nullptr);
}

// The two-phase creation every engine class offers: construct, init, autorelease;
// a failed init deletes the object and yields null.
template <typename T, typename... Args>
T* ccCreateAutoreleased(Args&&... args)
{
    T* object = new T();
    if (object->init(static_cast<Args&&>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same for initialisers with other names: `initialise(object)` answers success,
// e.g. ccCreateAutoreleasedWith<CCFadeTo>([&](CCFadeTo* f) { return f->initWithDuration(d, o); }).
template <typename T, typename Initialise>
T* ccCreateAutoreleasedWith(Initialise initialise)
{
    T* object = new T();
    if (initialise(object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}
