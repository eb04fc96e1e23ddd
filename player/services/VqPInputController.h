// VqPInputController: turns every input source (keys through the desktop listener,
// gamepad buttons and axes, the on-screen control buttons, the engine's keypad, the
// swipe control and the switch button) into the sixteen game actions and delivers each
// to what it drives: the player characters, the motor joints of button-driven linkers,
// the units that spawn on an action, and the objects that subscribed to it. It also
// keeps the program-wide registry of buttons a keyboard key presses, forwards menu
// navigation keys to the running screen, and answers the game field's questions about
// its characters.
//
// One shared instance serves the program; it alone is registered with the director's
// keypad dispatcher. Each game field makes its own, which thereby becomes the shared
// one, and purges it when it goes. Main thread only.
//
// Callbacks may change any list the controller walks (a death removes a character, an
// activation removes buttons, a subscriber destroys another): every walk goes over a
// snapshot, skips entries that left the live list meanwhile, and leaves entries added
// meanwhile for the next event.
#pragma once

#include "services/VqPInputControllerCharacterList.h"

#include "base/CCGeometry.h"
#include "base/CCObject.h"
#include "dispatch/CCKeypadDelegate.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

class b2Joint;
class VqModelAssetCharacter;
class VqModelComponentHealth;
class VqModelLinker;
class VqPObject;
class VqPObjectButton;
class VqPScreen;

// The game actions, shared by input, buttons, components and the character.
enum VqGameAction : int {
    kVqActionMoveUp = 1,
    kVqActionMoveDown = 2,
    kVqActionMoveRight = 3,
    kVqActionMoveLeft = 4,
    kVqActionJump = 5,
    kVqActionRotateLeft = 6,
    kVqActionRotateRight = 7,
    kVqActionShoot = 8,
    kVqActionMotorClockwise = 9,
    kVqActionMotorCounterClockwise = 10,
    // The input-controller button and the switch button: subscribers and action objects only.
    kVqActionButtonPressed = 11,
    kVqActionButtonReleased = 12,
    // The swipe control's four directions: subscribers only.
    kVqActionSwipeFirst = 13,
    kVqActionSwipeLast = 16,
};

class VqPInputController : public CCObject, public CCKeypadDelegate {
public:
    using Callback = SEL_CallFuncO;

    // --- lifetime ---------------------------------------------------------------------
    // Becomes the shared controller and takes the keypad registration from the one it
    // replaces. The shared slot keeps a reference of its own until it is replaced or
    // purged; whoever constructed the controller owns the constructor's reference.
    VqPInputController();
    ~VqPInputController() override;

    // The shared controller, made (and registered) when there is none.
    static VqPInputController* sharedController();
    // The shared controller or none, never making one: for destructors and undo paths,
    // so that tearing a field down never recreates a controller.
    static VqPInputController* existingController();
    // Drops the shared slot's reference and its keypad registration.
    static void purgeSharedController();
    // Every screen change hands the shared slot over by one rule. A screen that leaves
    // (or is destroyed) takes out the controller it made, and only while the slot still
    // holds it: a newer field may already have taken it over. A screen that arrives
    // finds a shared controller, as the back key reaches a screen only through it.
    static void screenLeft(const VqPInputController* madeByTheScreen);
    static void screenEntered();

    // When false, the action, key and keypad entry points do nothing (their logs stay).
    bool inputEnabled() const { return m_inputEnabled; }
    void setInputEnabled(bool enabled) { m_inputEnabled = enabled; }

    // --- actions ------------------------------------------------------------------------
    // `sender` may be null; a sender whose user object holds a model matches
    // subscriptions owned by that model's id.
    void actionPressed(int action, CCObject* sender);
    void actionReleased(int action, CCObject* sender);
    // Delivers `action` to its subscribers only; owner 0 reaches every subscription.
    void fireAction(CCObject* sender, int action, unsigned owner);
    // A subscription under this owner tag runs for any sender.
    static constexpr unsigned kAnySender = 0;
    // No duplicate test.
    void subscribeAction(int action, CCObject* target, Callback callback, unsigned ownerTag);
    // Removes every subscription of `target`, from every action.
    void unsubscribeAction(CCObject* target);

    // The on-screen control buttons: each presses or releases its action, null sender.
    void onMoveUpButtonPressed(CCObject* sender);
    void onMoveUpButtonReleased(CCObject* sender);
    void onMoveDownButtonPressed(CCObject* sender);
    void onMoveDownButtonReleased(CCObject* sender);
    void onMoveRightButtonPressed(CCObject* sender);
    void onMoveRightButtonReleased(CCObject* sender);
    void onMoveLeftButtonPressed(CCObject* sender);
    void onMoveLeftButtonReleased(CCObject* sender);
    void onJumpButtonPressed(CCObject* sender);
    void onJumpButtonReleased(CCObject* sender);
    void onRotateLeftButtonPressed(CCObject* sender);
    void onRotateLeftButtonReleased(CCObject* sender);
    void onRotateRightButtonPressed(CCObject* sender);
    void onRotateRightButtonReleased(CCObject* sender);
    void onShootButtonPressed(CCObject* sender);
    void onShootButtonReleased(CCObject* sender);
    void onMotorCWButtonPressed(CCObject* sender);
    void onMotorCWButtonReleased(CCObject* sender);
    void onMotorCCWButtonPressed(CCObject* sender);
    void onMotorCCWButtonReleased(CCObject* sender);

    // The sum of the held direction actions, one unit per press still held.
    CCPoint heldDirection() const;

    // --- characters and objects -----------------------------------------------------
    const VqPInputControllerCharacterList& characters() const { return m_characters; }
    void addCharacter(VqPObjectAssetCharacter* character);
    void removeCharacter(VqPObjectAssetCharacter* character);
    // Forgets the characters, the centre and the held actions.
    void reset();
    // True while some character is neither dying nor finished; before any character,
    // true as well.
    bool hasLiveCharacter() const;
    void applyDirection(const CCPoint& direction);
    void joystickMoved(float x, float y);
    void placeCharacters(const CCPoint& position);
    // `cameraMove` does not change the result.
    void shiftCharacters(float dx, float dy, bool cameraMove);
    void killAllCharacters();
    // The mean position of the characters neither dying nor finished; the last mean
    // while there are none.
    CCPoint charactersCenter();
    // The union of the characters' physics boxes in points; zero without characters.
    CCRect charactersBounds() const;
    int firstCharacterZOrder() const;
    std::shared_ptr<VqModelAssetCharacter> firstCharacterAssetModel() const;
    std::shared_ptr<VqModelComponentHealth> firstCharacterHealthModel() const;

    // Spawning units: pressing `action` starts their spawning, releasing stops it.
    void addActionObject(VqPObject* object, int action);
    // Removes the first occurrence from every action's list.
    void removeActionObject(VqPObject* object);
    void clearActionObjects();

    // --- motors ---------------------------------------------------------------------
    // A revolute joint driven by actions 9 and 10 at the linker's "Speed".
    void addMotorJoint(b2Joint* joint, std::shared_ptr<VqModelLinker> linker);
    void clearMotorJoints();
    // Forgets every joint of these objects' bodies: call it before the bodies go.
    void removeMotorJointsOf(std::vector<VqPObject*> objects);

    // --- keyboard-bound buttons (program-wide) --------------------------------------
    using ButtonRegistry = std::map<int, std::vector<VqPObjectButton*>>;
    // Editor key code to the buttons bound to it, in registration order.
    static ButtonRegistry& registeredButtons();
    static void registerButton(int key, VqPObjectButton* button);
    // Removes every occurrence of the button under `key`.
    static void unregisterButton(int key, VqPObjectButton* button);
    // The buttons of `key` that belong to `screen` get keyPressed (keyReleased); true
    // when at least one did.
    static bool pressButtonsForKey(int key, VqPScreen* screen);
    static bool releaseButtonsForKey(int key, VqPScreen* screen);

    // --- gamepad (player numbering, see VqGamepadMap) ---------------------------------
    void gamepadButtonPressed(int button);
    void gamepadButtonReleased(int button);
    // `value` in -32768 to 32767; axis 1 is x, axis 0 is -y.
    void gamepadAxisMoved(int value, int axis);

    // --- engine keypad (forwarded to the running screen) ------------------------------
    void keyBackClicked() override;
    void keyDown(int code) override;
    void keyUp(int code) override;
    // Menu navigation: 11 activates the highlighted button, 12 to 15 move the highlight.
    void keyPressed(int code);

private:
    struct Subscription {
        std::uint64_t serial; // tells a live entry from a removed one during a walk
        CCObject* target;
        Callback callback;
        unsigned ownerTag;
    };
    struct MotorJoint {
        b2Joint* joint;
        std::shared_ptr<VqModelLinker> linker;
    };

    void takeKeypadRegistration();
    void handleAction(int action, CCObject* sender, bool pressed);
    void updateHeldAction(int action, bool pressed);
    void driveCharacters(int action, bool pressed);
    void driveMotors();
    // Runs the subscriptions of `action` whose owner tag `runs` accepts.
    void deliverToSubscribers(int action, CCObject* sender, const std::function<bool(unsigned)>& runs);
    bool isSubscribed(int action, std::uint64_t serial) const;
    void deliverToActionObjects(int action, bool pressed);

    VqPInputControllerCharacterList m_characters;
    std::list<int> m_heldActions;
    std::vector<MotorJoint> m_motorJoints;
    std::map<int, std::vector<VqPObject*>> m_actionObjects;
    std::map<int, std::vector<Subscription>> m_subscribers;
    std::uint64_t m_nextSerial = 1;
    bool m_standAlone = true;
    CCPoint m_center;
    bool m_inputEnabled = true;
};

// The mean "Position" at time 0 of the character placements in the level sections that
// start the level ("Init Section"); (0, 0) when there is none. The field places its
// camera with it before the characters exist.
CCPoint averageStartCharacterPosition();
