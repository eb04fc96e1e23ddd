// The model controller's loading: the start-up load (key list, general settings, the
// loading screen's models), the staged load that the loading thread steps through (data
// directory: class by class and file by file; package: entry by entry in package
// order), and the file level of the model files. Uses the package reader, the Keys.pack
// helpers and the engine's file utilities.
#include "model/VqModelController.h"

#include "model/VqArchiveReader.h"
#include "model/VqAttributeString.h"
#include "model/VqEntryName.h"
#include "model/VqKeysPack.h"
#include "model/VqMessagePack.h"
#include "model/VqModelFileRecords.h"

#include "platform/CCFileUtils.h"
#include "services/VqLog.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>

namespace {

constexpr char kKeysFile[] = "Keys.pack";
constexpr char kFailedToLoadKeys[] = "Failed to load keys";
constexpr char kUnreadableFileError[] = "Unable to load data, file may be corrupted. Code=2";
constexpr char kNoArchiveError[] = "No data archive, file may be corrupted. Code=2";

struct StartupFile {
    const char* name;
    int kind;
};

// What the loading screen needs, in load order; the first is read twice (before and
// after the key list is installed).
constexpr StartupFile kStartupFiles[] = {
    {"VqModelGeneralSettings.0.attributes.pack", VqModelController::kAttributesFile},
    {"VqModelFont.0.attributes.pack", VqModelController::kAttributesFile},
    {"VqModelScreen.0.attributes.pack", VqModelController::kAttributesFile},
    {"VqModelObjectLabel.0.attributes.pack", VqModelController::kAttributesFile},
    {"VqModelObjectLoadingBar.0.attributes.pack", VqModelController::kAttributesFile},
    {"VqModelScreen.0.connections.pack", VqModelController::kConnectionsFile},
};
constexpr const StartupFile& kGeneralSettingsFile = kStartupFiles[0];

const VqKeyName kIdKey("id");
const VqKeyName kClassNameKey("Class Name");
const VqKeyName kUserIdKey("User ID");

// A loose file of the data directory, whole; nothing when it cannot be read or is larger
// than any package entry may be (a model file of that size is not one).
std::optional<std::vector<unsigned char>> readDataFile(const std::string& path)
{
    const CCFileUtils* files = CCFileUtils::sharedFileUtils();
    std::error_code error;
    const auto size = std::filesystem::file_size(files->fullPathForFilename(path), error);
    if (!error && size > VqArchiveReader::kMaxEntrySize) {
        VqLog("[VqModelController] %s is larger than %zu bytes", path.c_str(), VqArchiveReader::kMaxEntrySize);
        return std::nullopt;
    }
    return files->getFileData(path, "rb");
}

// Does this package entry belong to the stage: attributes files in stage 0, connections
// files in stage 1.
bool isEntryOfStage(const std::string& entryName, int stage)
{
    const char* marker = stage == VqModelLoadState::kAttributesStage ? ".attributes." : ".connections.";
    return entryName.find(marker) != std::string::npos;
}

} // namespace

bool VqModelController::packageAvailable(const std::string& archivePath)
{
    const std::string path = CCFileUtils::sharedFileUtils()->fullPathForFilename(archivePath);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    const auto size = std::filesystem::file_size(path, error);
    return !error && size > 0 && std::ifstream(path, std::ios::binary).is_open();
}

std::string VqModelController::unscramblePassword(const std::string& storedText)
{
    return ::unscramblePassword(storedText);
}

void VqModelController::openArchive(const std::string& archivePath)
{
    m_archiveReader.reset();
    m_archiveReader = std::make_unique<VqArchiveReader>(CCFileUtils::sharedFileUtils()->fullPathForFilename(archivePath));
}

void VqModelController::closeArchive()
{
    m_archiveReader.reset();
}

// ---------------------------------------------------------------------------------
// Start-up load

bool VqModelController::loadStartupData(const std::string& archivePath, const char* storedPassword)
{
    const std::string password = storedPassword ? storedPassword : "";
    const std::vector<unsigned char> storedKeys = readStartupKeys(archivePath, password);
    if (storedKeys.empty()) {
        VqLog("%s", kFailedToLoadKeys);
        m_lastError = kFailedToLoadKeys;
        return false;
    }
    VqMessagePack::clearKeys();
    loadStartupFile(kGeneralSettingsFile.name, kGeneralSettingsFile.kind, password);
    installKeys(storedKeys);
    for (const StartupFile& file : kStartupFiles) {
        loadStartupFile(file.name, file.kind, password);
    }
    return true;
}

std::vector<unsigned char> VqModelController::readStartupKeys(const std::string& archivePath,
                                                              const std::string& storedPassword)
{
    if (m_archiveMode) {
        openArchive(archivePath);
        return readFileArchive(kKeysFile, storedPassword);
    }
    return readDataFile(m_dataPath + "/" + kKeysFile).value_or(std::vector<unsigned char>());
}

VqModelController::LoadResult VqModelController::loadStartupFile(const std::string& fileName, int kind,
                                                                 const std::string& storedPassword)
{
    return m_archiveMode ? loadDataFromArchive(fileName, kind, storedPassword)
                         : loadDataFromFile(m_dataPath + "/" + fileName, kind);
}

// The key list is scrambled for the game's "User ID", which the first read of the
// general settings brought in.
void VqModelController::installKeys(const std::vector<unsigned char>& storedKeys)
{
    const std::vector<std::string> names = readKeyIndex(descrambleKeys(storedKeys, loadedUserId()));
    std::unordered_map<std::string, int> namesToIndices;
    for (std::size_t index = 0; index < names.size(); ++index) {
        // An empty entry is an index that a repeated name used up.
        if (!names[index].empty()) {
            namesToIndices.emplace(names[index], static_cast<int>(index));
        }
    }
    VqMessagePack::setKeys(namesToIndices);
}

std::string VqModelController::loadedUserId() const
{
    if (!m_generalSettingsHash) {
        return {};
    }
    for (const auto& settings : modelsOfType(*m_generalSettingsHash)) {
        if (const auto* userId = settings->attributeOfClass<VqAttributeString>(kUserIdKey)) {
            return userId->value();
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------
// Staged load

bool VqModelController::loadNextFile()
{
    restartIfLoadDone();
    storeLoadingPercent();
    VqModelLoadState& state = *m_loadState;
    if (loadDataFromFile(m_dataPath + "/" + state.fileName(), kindOfStage()) == kLoaded) {
        ++state.nextId;
        return false;
    }
    // A missing or unreadable file ends its class: numbers run without a gap.
    state.finished.insert(state.currentName);
    const std::string next = firstUnfinishedClass();
    if (!next.empty()) {
        state.currentName = next;
        state.nextId = 0;
        return false;
    }
    return state.nextStage() == VqModelLoadState::kDoneStage;
}

bool VqModelController::loadNextArchiveFiles(const std::string& storedPassword)
{
    if (!m_archiveReader) {
        // Every later step would find no package either: the load could never end.
        m_lastError = kNoArchiveError;
        throw std::runtime_error(kNoArchiveError);
    }
    restartIfLoadDone();
    storeLoadingPercent();
    VqModelLoadState& state = *m_loadState;
    // Each stage starts with the general settings, then takes the stage's entries in
    // package order, each once; the walk finds the entry that the next step loads.
    const std::string entryName = state.firstStep ? state.fileName() : state.currentName;
    loadDataFromArchive(entryName, kindOfStage(), storedPassword);
    state.finished.insert(foldedEntryName(entryName));

    const std::string password = unscramblePassword(storedPassword);
    std::string next = state.firstStep ? m_archiveReader->firstFile(password) : m_archiveReader->nextFile(password);
    state.firstStep = false;
    for (; !next.empty(); next = m_archiveReader->nextFile(password)) {
        if (isEntryOfStage(next, state.stage) && !state.finished.count(foldedEntryName(next))) {
            state.currentName = next;
            return false;
        }
    }
    return state.nextStage() == VqModelLoadState::kDoneStage;
}

void VqModelController::restartIfLoadDone()
{
    if (m_loadState->stage == VqModelLoadState::kDoneStage) {
        clear();
    }
}

// Stage times 50 plus the finished share of the stage times 50. Package mode counts
// entries against classes, so the share is capped: the bar never passes 100 or runs
// backwards at the next stage.
void VqModelController::storeLoadingPercent()
{
    const VqModelLoadState& state = *m_loadState;
    const double classes = static_cast<double>(m_classNames.size());
    const double share = classes > 0 ? std::min(static_cast<double>(state.finished.size()) / classes, 1.0) : 1.0;
    m_loadState->percent.store(static_cast<int>(share * 50.0) + state.stage * 50);
}

int VqModelController::kindOfStage() const
{
    return m_loadState->stage == VqModelLoadState::kAttributesStage ? kAttributesFile : kConnectionsFile;
}

std::string VqModelController::firstUnfinishedClass() const
{
    for (const std::string& className : m_classNames) {
        if (!m_loadState->finished.count(className)) {
            return className;
        }
    }
    return {};
}

// ---------------------------------------------------------------------------------
// One model file

VqModelController::LoadResult VqModelController::loadDataFromFile(const std::string& path, int kind)
{
    if (!CCFileUtils::sharedFileUtils()->isFileExist(path)) {
        return kFileMissing;
    }
    VqLog("[VqModelController] load data(%d) for class from file: %s", kind, path.c_str());
    const auto data = readDataFile(path);
    if (!data) {
        VqLog("[VqModelController] load data - fail");
        m_lastError = kUnreadableFileError;
        return kFileUnreadable;
    }
    parseModelFile(path, *data, kind);
    return kLoaded;
}

VqModelController::LoadResult VqModelController::loadDataFromArchive(const std::string& entryName, int kind,
                                                                     const std::string& storedPassword)
{
    if (!m_archiveReader) {
        VqLog("[VqModelController] load data - fail");
        m_lastError = kNoArchiveError;
        return kFileUnreadable;
    }
    VqLog("[VqModelController] load data(%d) for class from archive file: %s", kind, entryName.c_str());
    std::vector<unsigned char> data;
    if (!m_archiveReader->readFile(entryName, data, unscramblePassword(storedPassword))) {
        return kFileMissing;
    }
    parseModelFile(entryName, data, kind);
    return kLoaded;
}

std::vector<unsigned char> VqModelController::readFileArchive(const std::string& entryName,
                                                              const std::string& storedPassword)
{
    std::vector<unsigned char> data;
    if (!m_archiveReader) {
        VqLog("[VqModelController] readFileArchive error - dataArchive is empty");
        return data;
    }
    m_archiveReader->readFile(entryName, data, unscramblePassword(storedPassword));
    return data;
}

// The same as parseModelData, with the file's name in the error text.
void VqModelController::parseModelFile(const std::string& source, const std::vector<unsigned char>& data, int kind)
{
    try {
        parseModelData(data.data(), data.size(), kind);
    } catch (const VqModelFileError& error) {
        throw VqModelFileError("Unable to load the model file " + source + ": " + error.what());
    }
}

void VqModelController::parseModelData(const unsigned char* data, std::size_t size, int kind)
{
    if (!data || size == 0) {
        return;
    }
    forEachModelRecord({data, size}, [this, kind](const VqMessagePack& record) {
        if (kind == kConnectionsFile) {
            unpackConnectionsRecord(record);
        } else {
            unpackAttributesRecord(record);
        }
    });
}

// A record replaces the model that held its id, even when its own class is unknown.
void VqModelController::unpackAttributesRecord(const VqMessagePack& record)
{
    unsigned id = 0;
    std::string className;
    if (!record.read(kIdKey, id) || !record.read(kClassNameKey, className)) {
        return;
    }
    if (const std::shared_ptr<VqModel> held = getModel(id)) {
        // The settings singleton goes through its own reset, so its creator makes a new one.
        if (m_generalSettingsHash && held->typeHash() == *m_generalSettingsHash && m_resetGeneralSettings) {
            m_resetGeneralSettings();
        } else {
            removeModel(held);
        }
    }
    const std::shared_ptr<VqModel> model = createModel(className);
    if (!model) {
        return;
    }
    model->unpack(record);
    addModel(model);
}

void VqModelController::unpackConnectionsRecord(const VqMessagePack& record)
{
    unsigned id = 0;
    if (!record.read(kIdKey, id)) {
        return;
    }
    if (const std::shared_ptr<VqModel> model = getModel(id)) {
        model->unpackConnections(record);
    }
}
