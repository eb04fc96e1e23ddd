/*
 * Makes the shared GL view the benchmark's window on the director and takes it down again, with a
 * temporary media folder that open creates and close removes.
 */
#include "BenchWindow.h"

#include "BenchRun.h"

#include "base/CCAutoreleasePool.h"
#include "director/CCDirector.h"
#include "platform/CCEGLView.h"
#include "platform/CCFileUtils.h"

namespace vqbench {

bool BenchWindow::open(benchmark::State& state, const std::string& folderName)
{
    // DISPLAY is checked before the view is asked for, so no view is made without one; a view
    // without a window skips the same way.
    m_view = hasDisplay() ? CCEGLView::sharedOpenGLView() : nullptr;
    if (m_view == nullptr || !m_view->hasWindow()) {
        state.SkipWithError("no display");
        return false;
    }
    m_media = std::filesystem::temp_directory_path() / folderName;
    std::filesystem::create_directories(m_media);
    // Files written into media(), such as box.png from writeBoxImage, then load by their bare
    // name.
    CCFileUtils::sharedFileUtils()->setSearchRoot(m_media.string());
    m_view->setFrameSize(kFrameWidth, kFrameHeight);
    // The frame and the design size are both 1136 x 640, so one design point is one window pixel.
    m_view->setDesignResolutionSize(kFrameWidth, kFrameHeight, kResolutionShowAll);
    CCDirector* director = CCDirector::sharedDirector();
    director->setOpenGLView(m_view);
    director->setFixedDeltaTime(kStep);
    return true;
}

void BenchWindow::close()
{
    CCDirector* director = CCDirector::sharedDirector();
    director->end();
    director->mainLoop();
    CCPoolManager::sharedPoolManager()->finalize();
    CCFileUtils::sharedFileUtils()->setSearchRoot("");
    std::filesystem::remove_all(m_media);
}

} // namespace vqbench
