// VqModelController: the one registry of the game model. It knows every model class by
// its class name (a factory map the catalogue fills once), keeps every registered model
// by id and by class (type hash), hands out model ids, keeps the last load error and the
// staged loader's progress. Reached through sharedInstance from every subsystem.
//
// No locks: one thread at a time owns the model graph (the loading thread while a load
// runs, the main thread afterwards); only the loading percentage is read across threads.
#pragma once

#include "model/VqMakeModel.h"
#include "model/VqModel.h"
#include "model/VqModelLoadState.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class VqArchiveReader;
class VqMessagePack;

class VqModelController {
public:
    using Creator = VqModelCreator;
    using ModelList = std::vector<std::shared_ptr<VqModel>>;

    // Made on first use and never destroyed: models that die during static destruction
    // still reach it.
    static VqModelController* sharedInstance();
    virtual ~VqModelController();
    VqModelController(const VqModelController&) = delete;
    VqModelController& operator=(const VqModelController&) = delete;

    // Model classes. A class name registered twice keeps its first creator.
    void registerModelClass(const std::string& className, Creator creator);
    template <class T>
    void registerModelClass()
    {
        registerModelClass(T::kClassName, [] { return std::shared_ptr<VqModel>(createModel<T>()); });
    }
    // A new model of a registered class, or empty for an unknown name.
    std::shared_ptr<VqModel> createModel(const std::string& className) const;
    // In registration order.
    const std::vector<std::string>& registeredClassNames() const { return m_classNames; }
    // A new model of class T with its default name, owned by a shared pointer that it
    // knows (makeModel); not registered.
    template <class T>
    static std::shared_ptr<T> createModel()
    {
        return makeModel<T>();
    }
    // The same with T's copy constructor.
    template <class T>
    static std::shared_ptr<T> cloneModel(const T& source)
    {
        return makeModel<T>(source);
    }
    // The general settings: never a child of any model, and released by clear().
    void setGeneralSettingsClass(unsigned typeHash, std::function<void()> reset);
    std::optional<unsigned> generalSettingsTypeHash() const { return m_generalSettingsHash; }

    // Registers the model and its tree (children, and the models its animation, shape
    // and sprite attributes hold). Nothing for null or an id already registered; a
    // negative or too large index appends to the class list.
    void addModel(const std::shared_ptr<VqModel>& model, int index = -1);
    // Nothing unless this very model is registered under its id.
    void removeModel(const std::shared_ptr<VqModel>& model);
    std::shared_ptr<VqModel> getModel(unsigned id) const;
    // True when this very model is registered under its id.
    bool isRegistered(const VqModel& model) const;
    // A copy of the list of exactly that class.
    ModelList modelsOfType(unsigned typeHash) const;
    template <class T>
    std::vector<std::shared_ptr<T>> getModels() const;
    // The first registered model of exactly class T, or empty.
    template <class T>
    std::shared_ptr<T> firstModelOfClass() const;
    // Every registered model whose class is T or below, grouped by class in hash order.
    template <class T>
    std::vector<std::shared_ptr<T>> allModelsOfKind() const;
    template <class T>
    std::shared_ptr<T> getModelAs(unsigned id) const
    {
        return modelCast<T>(getModel(id));
    }

    virtual void addModelChildren(const std::shared_ptr<VqModel>& model);
    // Children stay while another registered parent holds them; sprite containers stay
    // (they are shared); animation and shape models go with their owner.
    virtual void removeModelChildren(const std::shared_ptr<VqModel>& model);
    virtual void setModified(const VqModel& model);
    virtual void setModified(const VqBaseAttribute* attribute, unsigned kind);
    bool isModified() const { return m_modified; }

    // Change reports of models (a registered model's change marks the data modified).
    void onAttributeChanged(const VqBaseAttribute* attribute, unsigned kind);
    void onModelChanged(const VqModel& model);
    // Moves a registered model's id entry; a model already holding the new id is
    // removed first.
    void changeModelId(VqModel& model, unsigned oldId);
    // Unregisters every model and resets ids, error, load state and the general
    // settings; drains the calling thread's autorelease pool.
    void clear();

    // The next model id (the counter is incremented first).
    unsigned nextModelId();
    unsigned idCounter() const { return m_idCounter; }
    void setIdCounter(unsigned value) { m_idCounter = value; }
    // Ids handed out later stay above `id`: registering or re-identifying a model raises
    // the counter, so a stale or missing "Last ID" never leads to a clash. Never lowers
    // it; the "no id" mark 0xFFFFFFFF is ignored.
    void raiseIdCounter(unsigned id);

    const std::string& lastError() const { return m_lastError; }
    void setLastError(const std::string& text) { m_lastError = text; }
    bool archiveMode() const { return m_archiveMode; }
    void setArchiveMode(bool archiveMode) { m_archiveMode = archiveMode; }
    std::string dataPath() const { return m_dataPath; }
    VqModelLoadState& loadState() { return *m_loadState; }
    // The only call allowed from another thread while a load runs.
    int loadingProgress() const { return m_loadState->percent.load(); }

    // Loading (VqModelLoader.cpp). A load step that meets a corrupt package or model
    // file throws a std::exception whose text says what failed; the steps catch nothing,
    // so the caller decides how the run ends.
    enum FileKind : int { kAttributesFile = 0, kConnectionsFile = 1 };
    enum LoadResult : int { kLoaded = 0, kFileMissing = 1, kFileUnreadable = 2 };

    // True when the package file exists, can be opened and holds more than 0 bytes:
    // the game then runs in archive mode.
    static bool packageAvailable(const std::string& archivePath);
    // The start-up load: "Keys.pack", the general settings read once with the reserved
    // keys alone (enough for their "User ID", which unlocks the key list) and once with
    // the full key list, then the models of the loading screen. False, with the last
    // error "Failed to load keys", when there is no key list: nothing else is loaded.
    bool loadStartupData(const std::string& archivePath, const char* storedPassword);
    // One step of the staged load (a file, or a package entry, per call); true once the
    // load is complete. A step after a complete load clears the controller and starts
    // over. Without an open package the archive step throws (it could never finish).
    bool loadNextFile();
    bool loadNextArchiveFiles(const std::string& storedPassword);
    // One model file of the data directory or package. Missing: kFileMissing. An
    // unreadable file: kFileUnreadable and the last error is set. Bad data throws.
    LoadResult loadDataFromFile(const std::string& path, int kind);
    LoadResult loadDataFromArchive(const std::string& entryName, int kind, const std::string& storedPassword);
    // Attributes records make models (replacing any that held their ids), connections
    // records link registered ones. Throws VqModelFileError for bad data, after the
    // records before the bad one have been loaded.
    void parseModelData(const unsigned char* data, std::size_t size, int kind);
    // The whole package entry; empty when it is missing or empty, or no package is open.
    std::vector<unsigned char> readFileArchive(const std::string& entryName, const std::string& storedPassword);
    // Opens the package (any open one is closed first); the reader's exceptions pass.
    void openArchive(const std::string& archivePath);
    void closeArchive();
    // The package password made from its stored text; throws std::invalid_argument for
    // a text that is not base64.
    static std::string unscramblePassword(const std::string& storedText);

    // The calling thread becomes the one that may touch the model graph; debug builds
    // assert it on every registry call. Until a thread claims it, any thread may.
    void claimModelGraph() { m_graphThread.store(std::this_thread::get_id()); }

private:
    using ModelsById = std::unordered_map<unsigned, std::shared_ptr<VqModel>>;
    using ModelsByType = std::map<unsigned, ModelList>;

    VqModelController();
    void assertGraphThread() const;
    // The models that follow an owner into (and, for some, out of) the registry.
    static ModelList modelsHeldByAttributes(const VqModel& model, bool onlyThoseRemovedWithOwner);

    // Loading helpers (VqModelLoader.cpp).
    LoadResult loadStartupFile(const std::string& fileName, int kind, const std::string& storedPassword);
    std::vector<unsigned char> readStartupKeys(const std::string& archivePath, const std::string& storedPassword);
    void installKeys(const std::vector<unsigned char>& storedKeys);
    std::string loadedUserId() const;
    void parseModelFile(const std::string& source, const std::vector<unsigned char>& data, int kind);
    void unpackAttributesRecord(const VqMessagePack& record);
    void unpackConnectionsRecord(const VqMessagePack& record);
    void restartIfLoadDone();
    void storeLoadingPercent();
    int kindOfStage() const;
    // The first registered class not finished in this stage; empty when all are.
    std::string firstUnfinishedClass() const;

    std::unordered_map<std::string, Creator> m_factories;
    std::vector<std::string> m_classNames;
    ModelsByType m_modelsByType;
    ModelsById m_modelsById;
    std::string m_lastError;
    bool m_modified = false;
    unsigned m_idCounter = 0;
    bool m_archiveMode = false;
    std::unique_ptr<VqArchiveReader> m_archiveReader;
    std::unique_ptr<VqModelLoadState> m_loadState;
    std::string m_dataPath = "data";
    std::optional<unsigned> m_generalSettingsHash;
    std::function<void()> m_resetGeneralSettings;
    std::atomic<std::thread::id> m_graphThread{};
};

template <class T>
std::vector<std::shared_ptr<T>> VqModelController::getModels() const
{
    std::vector<std::shared_ptr<T>> typed;
    for (const auto& model : modelsOfType(typeHashOf<T>())) {
        typed.push_back(std::static_pointer_cast<T>(model));
    }
    return typed;
}

template <class T>
std::shared_ptr<T> VqModelController::firstModelOfClass() const
{
    assertGraphThread();
    auto found = m_modelsByType.find(typeHashOf<T>());
    if (found == m_modelsByType.end() || found->second.empty()) {
        return nullptr;
    }
    return std::static_pointer_cast<T>(found->second.front());
}

template <class T>
std::vector<std::shared_ptr<T>> VqModelController::allModelsOfKind() const
{
    assertGraphThread();
    std::vector<std::shared_ptr<T>> typed;
    for (const auto& [hash, list] : m_modelsByType) {
        // Every model of one list has the same class, so the first answers for all.
        if (list.empty() || !modelKindCast<T>(list.front())) {
            continue;
        }
        for (const auto& model : list) {
            typed.push_back(std::static_pointer_cast<T>(model));
        }
    }
    return typed;
}
