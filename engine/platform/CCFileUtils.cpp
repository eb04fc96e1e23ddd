/*
 * Resolves file names against one search root and reads whole files for the engine. A single
 * CCFileUtils lives behind sharedFileUtils. Every lookup goes through fullPathForFilename, which
 * reads the root under the shared lock while setSearchRoot writes it under the exclusive one.
 * isFileExist and getFileData both accept only regular files at the resolved path.
 */
#include "platform/CCFileUtils.h"

#include "platform/CCEngineLog.h"

#include <cstdio>
#include <memory>
#include <mutex>
#include <sys/stat.h>

namespace {

std::unique_ptr<CCFileUtils>& instance()
{
    // Built on the first call and kept until program exit; purgeFileUtils only clears the root, so
    // a pointer already handed out stays valid.
    static std::unique_ptr<CCFileUtils> fileUtils;
    return fileUtils;
}

bool isRegularFile(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

} // namespace

CCFileUtils* CCFileUtils::sharedFileUtils()
{
    static std::once_flag once;
    // call_once makes concurrent first calls build only one instance.
    std::call_once(once, [] { instance().reset(new CCFileUtils()); });
    return instance().get();
}

void CCFileUtils::purgeFileUtils()
{
    if (instance()) {
        instance()->setSearchRoot("");
    }
}

void CCFileUtils::setSearchRoot(const std::string& directory)
{
    std::unique_lock lock(m_mutex);
    m_searchRoot = directory;
    // Trailing slashes are dropped, but a lone "/" is kept: "data//" becomes "data" and "/" stays
    // "/", so the join below adds exactly one separator.
    while (m_searchRoot.size() > 1 && m_searchRoot.back() == '/') {
        m_searchRoot.pop_back();
    }
}

std::string CCFileUtils::getSearchRoot() const
{
    std::shared_lock lock(m_mutex);
    return m_searchRoot;
}

std::string CCFileUtils::fullPathForFilename(const std::string& fileName) const
{
    if (fileName.empty() || fileName.front() == '/') {
        return fileName;
    }
    // The root is copied once under the lock and used for the whole join.
    const std::string root = getSearchRoot();
    if (root.empty()) {
        return fileName;
    }
    // Root "game" and "a.png" give "game/a.png"; root "/" gives "/a.png".
    return root == "/" ? root + fileName : root + "/" + fileName;
}

bool CCFileUtils::isFileExist(const std::string& fileName) const
{
    return !fileName.empty() && isRegularFile(fullPathForFilename(fileName));
}

std::optional<std::vector<unsigned char>> CCFileUtils::getFileData(const std::string& fileName,
                                                                   const char* mode) const
{
    const std::string path = fullPathForFilename(fileName);
    if (!isRegularFile(path)) {
        return std::nullopt;
    }
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), mode ? mode : "rb"));
    if (!file) {
        ccEngineLog("cannot open %s", path.c_str());
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    size_t got = 0;
    // Reads 64 KiB at a time until fread returns 0, which happens at end of file and on error
    // alike; ferror below tells the two apart.
    while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    // Partial data is dropped on a read error; FileCloser closes the file on every return path.
    if (std::ferror(file.get())) {
        ccEngineLog("cannot read %s", path.c_str());
        return std::nullopt;
    }
    return bytes;
}
