// VqPScreensController: knows where the player is in the game's screen graph. The editor
// links screens through the nodes of the scene graph; the controller follows those links
// by name from the current world node or the current menu node, keeps the name of the
// current world (game-field) screen, a browser-like history of menu screens with a cursor,
// the level section being played, and builds the engine scene of the current position on
// demand (dropping it whenever the position changes).
//
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCNode;
class CCScene;
class VqBaseAttribute;
class VqPScreen;

class VqPScreensController {
public:
    // Made on first use with the history holding the start screen, cursor on it.
    static VqPScreensController* sharedInstance();
    // Drops the controller; the next sharedInstance starts afresh (a fresh run).
    static void purgeSharedInstance();
    ~VqPScreensController();

    // The scene of the current position, built when none is held; none when there is no
    // position (no world and the cursor at the end).
    CCScene* currentScene();
    // The game field (the current scene's child with tag 0) while a world is current.
    VqPScreen* currentScreen() const;
    // The screen the player sees: the game field's overlay, or the menu of the cursor.
    CCNode* currentScreenScene() const;
    // The "Key" of the current world screen; empty while the player is in menus.
    const std::string& currentScreenName() const { return m_currentScreenName; }
    // The history entry at the cursor; empty at the end.
    std::string currentUiScreenName() const;

    // The named attribute of the current world's node, or of the current menu's node.
    VqBaseAttribute* sceneNodeAttribute(const std::string& name) const;
    VqBaseAttribute* uiNodeAttribute(const std::string& name) const;

    // Follows a link to a world screen (from the menu node when `fromMenu`); score mode 1
    // keeps the scores earned, others take them back. False, changing nothing, without one.
    bool openScreen(const std::string& linkName, bool fromMenu, int scoreMode);
    // Follows a link to a menu screen (from the world node when `fromWorld`).
    bool openScene(const std::string& linkName, bool fromWorld);
    // Moves the cursor back one entry; false at the first.
    bool popHistory();
    // Makes the named world current, with its own menu ("UI" link) in the history.
    void setCurrentScreen(const std::string& name);
    // Sets world and menu at once ("Back To" buttons): 0 nothing changed, 1 a new scene
    // must be built and run, 2 the world stays and only its overlay menu changed.
    int setScreens(const std::string& worldName, const std::string& menuName, int scoreMode);
    // The history becomes the current world's own menu; false, changing nothing, when the
    // world has none.
    bool returnToWorldUi();

    void setLevelSectionId(std::uint32_t id) { m_levelSectionId = id; }
    std::uint32_t levelSectionId() const { return m_levelSectionId; }
    // The id of the level section after `id` in the same screen scene; 0 when none.
    std::uint32_t nextLevelSectionId(std::uint32_t id) const;

    const std::vector<std::string>& history() const { return m_history; }
    // The cursor as an index; history().size() is the end (no menu).
    std::size_t historyCursor() const { return m_historyCursor; }

private:
    // The scene a screen is read from: the one held, else the one running.
    CCScene* shownScene() const;
    CCScene* buildWorldScene() const;
    CCScene* buildMenuScene() const;
    // The screen the player sees is updated once before the scene's first frame.
    void showFirstFrame() const;
    // Every change of place stops the sounds and drops the scene, so the caller builds
    // and runs the new one.
    void leaveScene();
    void dropScene();

    bool cursorAtEnd() const { return m_historyCursor >= m_history.size(); }
    void clearHistory();
    // Forward history goes; nothing goes when the cursor is at the end.
    void eraseAfterCursor();
    void pushMenu(const std::string& key);
    // The "Key" of the screen the current world's "UI" link leads to; empty without one.
    std::string worldUiKey() const;
    // The named world becomes current with its own menu as the only history.
    void enterWorld(const std::string& name);
    // setScreens without a world: 0 or 1.
    int leaveWorldForMenu(const std::string& menuName, int scoreMode);
    // setScreens with no menu named: true when the history changed.
    bool showWorldUi();

    // Score mode 1 commits the current world's and the global records; any other takes
    // the global record back to its snapshot.
    static void settleScores(int scoreMode);

    std::string m_currentScreenName;
    std::vector<std::string> m_history{"VqPScreenStart"};
    std::size_t m_historyCursor = 0;
    CCScene* m_currentScene = nullptr;
    std::uint32_t m_levelSectionId = 0;
};
