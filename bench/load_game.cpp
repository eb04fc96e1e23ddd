// Loading a generated game of 20,000 models (VQ_BENCH_TINY=1: 200) the way the player
// does (start-up load, then the staged load to the end), from a data directory and from
// AES packages (AE-1 and AE-2 entries), with one model per file and with 100 models per
// file. Each benchmark also measures, in the same run, the floor: every entry's key
// derivation spread over the cores (run on as many threads as the reader's key pool has
// workers and timed: cores of a virtual machine seldom give a linear speed-up), plus
// decrypting and inflating every entry (or reading every file), plus a bare msgpack
// unpack of every object; and splits
// the work into key derivation (single-core sum), inflate, msgpack and model building
// (parseModelData over the files in memory, less the bare unpack).
// Counters: floor_ms, ratio (load / floor), the split in ms, the derivations' speed-up
// over the cores, MB/s of model files, and the heap bytes per model that a load leaves
// in use (every loaded model is kept).
// The games are written once per run by tools/vqpack into a temporary folder.
#include "BenchRun.h"
#include "QuietStderr.h"

#include "model/VqArchiveReader.h"
#include "model/VqArchiveReaderAes.h"
#include "model/VqArchiveReaderKeyPool.h"
#include "model/VqMessagePack.h"
#include "model/VqModelController.h"
#include "model/VqStoredPassword.h"

#include "base/CCAutoreleasePool.h"
#include "platform/CCFileUtils.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <zip.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vqbench::Clock;
using vqbench::millisecondsSince;
using Bytes = std::vector<unsigned char>;

constexpr char kPackagePath[] = "data/data.pkg";

int modelCount()
{
    return vqbench::tiny() ? 200 : 20000;
}

struct Layout {
    const char* name;
    int modelsPerFile;
    const char* writerOptions; // empty for a data directory
    bool package() const { return *writerOptions != 0; }
};

constexpr Layout kLayouts[] = {
    {"directory, 1 model per file", 1, ""},
    {"directory, 100 models per file", 100, ""},
    {"AES package AE-1, 1 model per entry", 1, " --package --ae1"},
    {"AES package AE-1, 100 models per entry", 100, " --package --ae1"},
    {"AES package AE-2, 1 model per entry", 1, " --package --ae2"},
    {"AES package AE-2, 100 models per entry", 100, " --package --ae2"},
};

// SDK models with every attribute set, below the general settings.
std::string gameDescription(int models, int modelsPerFile)
{
    std::ostringstream text;
    text << R"({"models": {"VqModelGeneralSettings": [{"id": 1, "attributes": {"User ID": "bench", )"
         << R"("Last ID": {"type": "uint", "value": )" << models + 10 << R"(}}}], "VqModelSdk": [)";
    for (int i = 0; i < models; ++i) {
        text << (i ? ",\n" : "") << R"({"id": )" << 10 + i << R"(, "file": )" << i / modelsPerFile
             << R"(, "attributes": {"GroupId": "group", "SdkId": "sdk)" << i << R"(", "DisplayName": "Service )" << i
             << R"(", "Platform": "Android", "SupportedFormats": "banner,video", )"
             << R"("PrivacyPolicyUrl": "https://example.com/privacy", "IsWrapperOnly": true, )"
             << R"("FieldMap": {"type": "stringMap", "value": {"appKey": "k)" << i << R"(", "zone": "main"}}}})";
    }
    text << "]}}";
    return text.str();
}

// The generated games, written on first use and removed at exit.
class GeneratedGames {
public:
    static GeneratedGames& shared()
    {
        static GeneratedGames games;
        return games;
    }
    ~GeneratedGames()
    {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    const fs::path& game(const Layout& layout)
    {
        auto found = m_games.find(layout.name);
        if (found == m_games.end()) {
            found = m_games.emplace(layout.name, write(layout)).first;
        }
        return found->second;
    }

private:
    GeneratedGames()
    {
        std::string pattern = (fs::temp_directory_path() / "vq-load-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            throw std::runtime_error("cannot make a temporary folder");
        }
        m_root = pattern;
    }

    fs::path write(const Layout& layout)
    {
        const fs::path game = m_root / ("game" + std::to_string(m_games.size()));
        const fs::path description = game.string() + ".json";
        std::ofstream(description) << gameDescription(modelCount(), layout.modelsPerFile);
        const fs::path writer = fs::path(VQ_SOURCE_DIR) / "tools/vqpack/vqpack.py";
        const std::string command = "/usr/bin/python3 '" + writer.string() + "' '" + description.string() + "' '" +
                                    game.string() + "'" + layout.writerOptions;
        if (std::system(command.c_str()) != 0) {
            throw std::runtime_error("vqpack failed: " + command);
        }
        return game;
    }

    fs::path m_root;
    std::map<std::string, fs::path> m_games;
};

VqModelController& controller()
{
    return *VqModelController::sharedInstance();
}

void resetController()
{
    controller().closeArchive();
    controller().clear();
    VqMessagePack::clearKeys();
    CCPoolManager::sharedPoolManager()->finalize();
}

// The player's load: start-up load, a cleared controller, the staged load to the end.
void loadAsThePlayerDoes(const fs::path& game)
{
    CCFileUtils::sharedFileUtils()->setSearchRoot(game.string());
    const bool package = VqModelController::packageAvailable(kPackagePath);
    resetController();
    controller().setArchiveMode(package);
    if (!controller().loadStartupData(kPackagePath, kStoredPackagePassword)) {
        throw std::runtime_error(controller().lastError());
    }
    controller().clear();
    while (!(package ? controller().loadNextArchiveFiles(kStoredPackagePassword) : controller().loadNextFile())) {
    }
}

// What one AES entry's key derivation takes in.
struct Derivation {
    Bytes salt;
    unsigned keyBits = 0;
};

// Every model file of the game in memory, with the time each part of getting it took.
struct FloorRead {
    std::vector<std::pair<std::string, Bytes>> files;
    std::vector<Derivation> derivations;
    double keyDerivationMs = 0; // every AES entry's key, one after the other
    double readMs = 0;          // decrypting and inflating (or reading the loose files)
};

bool isModelFile(const std::string& name)
{
    return name.ends_with(".pack") && name != "Keys.pack";
}

// An AES entry by the reader's own steps, with the derivation and the rest timed apart.
Bytes readAesEntry(zip_t* archive, const zip_stat_t& stat, const VqWinZipAesEntry& entry, const std::string& password,
                   FloorRead& floor)
{
    zip_file_t* file = zip_fopen_index(archive, stat.index, ZIP_FL_ENCRYPTED | ZIP_FL_COMPRESSED);
    Bytes stored(stat.comp_size);
    if (!file || zip_fread(file, stored.data(), stored.size()) != static_cast<zip_int64_t>(stored.size())) {
        throw std::runtime_error(std::string("libzip cannot read ") + stat.name);
    }
    zip_fclose(file);
    const auto salt = winZipAesSalt(stored, entry.keyBits);
    floor.derivations.push_back({Bytes(salt.begin(), salt.end()), entry.keyBits});
    Clock::time_point start = Clock::now();
    const VqWinZipAesKeys keys = deriveWinZipAesKeys(password, salt, entry.keyBits);
    floor.keyDerivationMs += millisecondsSince(start);
    start = Clock::now();
    Bytes data;
    if (!decodeWinZipAesEntry(keys, entry, stored, data)) {
        throw std::runtime_error(std::string("cannot decode ") + stat.name);
    }
    floor.readMs += millisecondsSince(start);
    return data;
}

Bytes readPlainEntry(zip_t* archive, const zip_stat_t& stat, FloorRead& floor)
{
    const Clock::time_point start = Clock::now();
    zip_file_t* file = zip_fopen_index(archive, stat.index, 0);
    Bytes data(stat.size);
    if (!file || zip_fread(file, data.data(), data.size()) != static_cast<zip_int64_t>(data.size())) {
        throw std::runtime_error(std::string("libzip cannot read ") + stat.name);
    }
    zip_fclose(file);
    floor.readMs += millisecondsSince(start);
    return data;
}

FloorRead readPackage(const fs::path& package)
{
    FloorRead floor;
    int error = 0;
    zip_t* archive = zip_open(package.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        throw std::runtime_error("libzip cannot open the package");
    }
    const std::string password = VqModelController::unscramblePassword(kStoredPackagePassword);
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat);
        const std::optional<VqWinZipAesEntry> aes = VqArchiveReader::winZipAesEntry(stat);
        Bytes data = aes ? readAesEntry(archive, stat, *aes, password, floor) : readPlainEntry(archive, stat, floor);
        if (isModelFile(stat.name)) {
            floor.files.emplace_back(stat.name, std::move(data));
        }
    }
    zip_discard(archive);
    return floor;
}

FloorRead readDirectory(const fs::path& data)
{
    FloorRead floor;
    const Clock::time_point start = Clock::now();
    for (const auto& entry : fs::directory_iterator(data)) {
        const std::string name = entry.path().filename().string();
        if (isModelFile(name)) {
            std::ifstream in(entry.path(), std::ios::binary);
            floor.files.emplace_back(name, Bytes(std::istreambuf_iterator<char>(in), {}));
        }
    }
    floor.readMs = millisecondsSince(start);
    return floor;
}

// Every derivation again, on as many threads as the reader's key pool has workers, each
// taking the next one left.
double spreadDerivationsMs(const std::vector<Derivation>& derivations)
{
    if (derivations.empty()) {
        return 0;
    }
    const std::string password = VqModelController::unscramblePassword(kStoredPackagePassword);
    std::atomic<std::size_t> next{0};
    const auto derive = [&] {
        for (std::size_t i = next++; i < derivations.size(); i = next++) {
            benchmark::DoNotOptimize(deriveWinZipAesKeys(password, derivations[i].salt, derivations[i].keyBits));
        }
    };
    const Clock::time_point start = Clock::now();
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < VqArchiveReaderKeyPool::workerCount(); ++i) {
        threads.emplace_back(derive);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return millisecondsSince(start);
}

// The library's own parse of every object, with its default limits and nothing built.
double bareUnpackMs(const FloorRead& floor)
{
    const Clock::time_point start = Clock::now();
    for (const auto& [name, data] : floor.files) {
        const char* bytes = reinterpret_cast<const char*>(data.data());
        for (std::size_t offset = 0; offset < data.size();) {
            benchmark::DoNotOptimize(msgpack::unpack(bytes, data.size(), offset));
        }
    }
    return millisecondsSince(start);
}

// The start-up load alone: it installs the game's key list.
void installKeyList(const fs::path& game)
{
    CCFileUtils::sharedFileUtils()->setSearchRoot(game.string());
    resetController();
    controller().setArchiveMode(VqModelController::packageAvailable(kPackagePath));
    if (!controller().loadStartupData(kPackagePath, kStoredPackagePassword)) {
        throw std::runtime_error(controller().lastError());
    }
    controller().clear();
}

// parseModelData over the files in memory, attributes files first, as the stages do.
double parseAllMs(const fs::path& game, const FloorRead& floor)
{
    installKeyList(game);
    const Clock::time_point start = Clock::now();
    for (const int kind : {VqModelController::kAttributesFile, VqModelController::kConnectionsFile}) {
        const char* marker = kind == VqModelController::kAttributesFile ? ".attributes." : ".connections.";
        for (const auto& [name, data] : floor.files) {
            if (name.find(marker) != std::string::npos) {
                controller().parseModelData(data.data(), data.size(), kind);
            }
        }
    }
    const double elapsed = millisecondsSince(start);
    resetController();
    return elapsed;
}

// What the floor and the split measure, once per benchmark.
struct Reference {
    double keyDerivationMs = 0;
    double spreadKeyDerivationMs = 0;
    double inflateMs = 0;
    double msgpackMs = 0;
    double modelBuildingMs = 0;
    std::size_t fileBytes = 0;

    // The derivations spread over every core; the rest on one.
    double floorMs() const { return spreadKeyDerivationMs + inflateMs + msgpackMs; }
};

Reference measureReference(const fs::path& game, bool package)
{
    const FloorRead floor = package ? readPackage(game / kPackagePath) : readDirectory(game / "data");
    Reference reference;
    reference.keyDerivationMs = floor.keyDerivationMs;
    reference.spreadKeyDerivationMs = spreadDerivationsMs(floor.derivations);
    reference.inflateMs = floor.readMs;
    reference.msgpackMs = bareUnpackMs(floor);
    reference.modelBuildingMs = parseAllMs(game, floor) - reference.msgpackMs;
    for (const auto& [name, data] : floor.files) {
        reference.fileBytes += data.size();
    }
    return reference;
}

// Heap bytes in use (small blocks and mapped ones).
double heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_LoadGame(benchmark::State& state, const Layout& layout)
{
    const vqbench::QuietStderr quiet; // the loader logs a line per file
    fs::path game;
    Reference reference;
    try {
        game = GeneratedGames::shared().game(layout);
        reference = measureReference(game, layout.package());
    } catch (const std::exception& error) {
        state.SkipWithError(error.what());
        return;
    }
    double loadMs = 0;
    double bytesPerModel = -1;
    for (auto _ : state) {
        resetController();
        const double heapBefore = heapInUse();
        const Clock::time_point start = Clock::now();
        loadAsThePlayerDoes(game);
        const double iterationMs = millisecondsSince(start);
        loadMs += iterationMs;
        // The time column is the load alone, not the teardown of the last load's models.
        state.SetIterationTime(iterationMs / 1000.0);
        if (bytesPerModel < 0) {
            bytesPerModel = (heapInUse() - heapBefore) / modelCount();
        }
    }
    resetController();
    loadMs /= static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reference.fileBytes));
    state.counters["models"] = modelCount();
    state.counters["floor_ms"] = reference.floorMs();
    state.counters["ratio"] = loadMs / reference.floorMs();
    state.counters["keyDerivation_ms"] = reference.keyDerivationMs;
    state.counters["keyDerivationSpread_ms"] = reference.spreadKeyDerivationMs;
    state.counters["derivationSpeedUp"] =
        reference.spreadKeyDerivationMs > 0 ? reference.keyDerivationMs / reference.spreadKeyDerivationMs : 0;
    state.counters["inflate_ms"] = reference.inflateMs;
    state.counters["msgpack_ms"] = reference.msgpackMs;
    state.counters["modelBuilding_ms"] = reference.modelBuildingMs;
    state.counters["heapBytesPerModel"] = bytesPerModel;
}

const bool kRegistered = [] {
    for (const Layout& layout : kLayouts) {
        benchmark::RegisterBenchmark((std::string("BM_LoadGame/") + layout.name).c_str(), BM_LoadGame, layout)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
    return true;
}();

} // namespace
