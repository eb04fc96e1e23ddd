/*
 * Opens the SDL window with an OpenGL 2.1 context and passes window queries and changes through to
 * SDL. open sets the context attributes, then creates the window, the context and GLEW's entry
 * points in that order, and only then calls ccGLContextCreated. Any failure returns null, and the
 * half-built object's destructor undoes whatever was made. The destructor runs this in reverse:
 * ccGLContextDestroyed while the context still exists, then the context, the window and the video
 * subsystem go.
 */
#include "platform/CCGLWindow.h"

#include "gl/CCGL.h"
#include "gl/CCGLContext.h"
#include "platform/CCEngineLog.h"
#include "platform/CCFileUtils.h"
#include "platform/CCIconLoader.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace {

void requestContextAttributes()
{
    // SDL reads these attributes when the context is created, so they must be set before
    // SDL_CreateWindow and SDL_GL_CreateContext.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

} // namespace

std::unique_ptr<CCGLWindow> CCGLWindow::open(const std::string& title, int width, int height)
{
    // Returning here, before the object exists, keeps the destructor's SDL_QuitSubSystem from
    // running without a matching successful init.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ccEngineLog("no window: %s", SDL_GetError());
        return nullptr;
    }
    // The object is made before the window, so every later failure frees what was built through
    // the destructor.
    std::unique_ptr<CCGLWindow> window(new CCGLWindow());
    requestContextAttributes();
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN);
    if (window->m_window == nullptr) {
        ccEngineLog("no window: %s", SDL_GetError());
        return nullptr;
    }
    window->m_context = SDL_GL_CreateContext(window->m_window);
    if (window->m_context == nullptr) {
        ccEngineLog("no OpenGL 2.1 context: %s", SDL_GetError());
        return nullptr;
    }
    // glewInit needs a current context, which SDL_GL_CreateContext has just made current.
    const GLenum glew = glewInit();
    if (glew != GLEW_OK || !GLEW_VERSION_2_1) {
        ccEngineLog("no OpenGL 2.1 entry points: %s", reinterpret_cast<const char*>(glewGetErrorString(glew)));
        return nullptr;
    }
    // Fails under Xvfb and on some drivers; the run loop paces itself anyway.
    SDL_GL_SetSwapInterval(1);
    // Announced last, so a failed open never reports a context.
    ccGLContextCreated();
    return window;
}

CCGLWindow::~CCGLWindow()
{
    if (m_context != nullptr) {
        // Runs while the context is still alive, before SDL deletes it.
        ccGLContextDestroyed();
        SDL_GL_DeleteContext(m_context);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

unsigned int CCGLWindow::getEventWindowId() const
{
    return SDL_GetWindowID(m_window);
}

unsigned long CCGLWindow::getX11WindowId() const
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Returns 0 when SDL cannot give window-manager info or the driver is not X11.
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return static_cast<unsigned long>(info.info.x11.window);
}

void CCGLWindow::setTitle(const std::string& title)
{
    SDL_SetWindowTitle(m_window, title.c_str());
}

void CCGLWindow::setSize(int width, int height)
{
    SDL_SetWindowSize(m_window, width, height);
}

CCSize CCGLWindow::getSize() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

void CCGLWindow::setPosition(int x, int y)
{
    SDL_SetWindowPosition(m_window, x, y);
}

void CCGLWindow::setFullscreen(bool fullscreen)
{
    // Desktop fullscreen keeps the desktop's display mode; a failure is only logged.
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        ccEngineLog("cannot switch fullscreen %s: %s", fullscreen ? "on" : "off", SDL_GetError());
    }
}

bool CCGLWindow::isFullscreen() const
{
    // SDL's desktop-fullscreen flag includes the plain fullscreen bit, so either fullscreen mode
    // reads as true.
    return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

CCRect CCGLWindow::getDisplayBounds() const
{
    SDL_Rect bounds{};
    const int display = SDL_GetWindowDisplayIndex(m_window);
    // A negative index means SDL could not place the window on a display; both failures give an
    // empty rect.
    if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) {
        ccEngineLog("no display bounds: %s", SDL_GetError());
        return {};
    }
    return {static_cast<float>(bounds.x), static_cast<float>(bounds.y), static_cast<float>(bounds.w),
            static_cast<float>(bounds.h)};
}

bool CCGLWindow::setIcon(const std::string& fileName)
{
    const auto bytes = CCFileUtils::sharedFileUtils()->getFileData(fileName);
    // An empty file is rejected here with the same message as a missing one.
    if (!bytes || bytes->empty()) {
        ccEngineLog("no window icon: cannot read %s", fileName.c_str());
        return false;
    }
    std::string error;
    // The surface is freed by CCSurfacePtr when this function returns, after SDL_SetWindowIcon has
    // used it.
    const CCSurfacePtr icon = ccLoadIcon(bytes->data(), bytes->size(), error);
    if (!icon) {
        ccEngineLog("no window icon: %s is not a picture (%s)", fileName.c_str(), error.c_str());
        return false;
    }
    SDL_SetWindowIcon(m_window, icon.get());
    return true;
}

void CCGLWindow::swapBuffers()
{
    SDL_GL_SwapWindow(m_window);
}
