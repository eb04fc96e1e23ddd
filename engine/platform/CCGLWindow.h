// CCGLWindow: the one SDL window with its OpenGL 2.1 context and GLEW's entry points.
// It only wraps SDL: the view (CCEGLView) decides sizes, modes and what events mean.
// Depends on SDL2 (X11 video driver), GLEW, and CCIconLoader for the icon.
#pragma once

#include "base/CCGeometry.h"

#include <memory>
#include <string>

struct SDL_Window;

class CCGLWindow {
public:
    // A shown window of `width` x `height` pixels with a current GL context; null (with
    // a log line) when SDL, the context or GLEW cannot be had.
    static std::unique_ptr<CCGLWindow> open(const std::string& title, int width, int height);

    ~CCGLWindow();
    CCGLWindow(const CCGLWindow&) = delete;
    CCGLWindow& operator=(const CCGLWindow&) = delete;

    SDL_Window* getHandle() const { return m_window; }
    // SDL's id of the window, as window events carry it.
    unsigned int getEventWindowId() const;
    // The X11 window (XID), for libraries that open their own X connection; 0 when the
    // video driver is not X11.
    unsigned long getX11WindowId() const;

    void setTitle(const std::string& title);
    // Client size in pixels.
    void setSize(int width, int height);
    CCSize getSize() const;
    void setPosition(int x, int y);
    // Desktop fullscreen on the display the window is on; off restores a normal window.
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;
    // The bounds of the display the window is on, in desktop pixels.
    CCRect getDisplayBounds() const;
    // The icon from an image file (.ico with bitmap or PNG pictures, .png, ...) read
    // through CCFileUtils; false (logged) when the file is missing or not a picture.
    bool setIcon(const std::string& fileName);
    void swapBuffers();

private:
    CCGLWindow() = default;

    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
};
