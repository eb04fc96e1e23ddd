// Model files from any bytes, read first as an attributes file and then as a connections
// file over the models that made, with every catalogue class registered and a key list
// naming everything they read: records load or one VqModelFileError ends the file; never
// a crash, a hang or a huge allocation.
//
// Seeds: with VQ_FUZZ_WRITE_SEEDS=DIR the target writes one attributes record and one
// connections record of each registered class's default model into DIR and exits.
#include "model/VqMessagePack.h"
#include "model/VqModelController.h"
#include "model/VqModelFileRecords.h"

#include "base/CCAutoreleasePool.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unordered_map>

namespace {

VqModelController& controller()
{
    return *VqModelController::sharedInstance();
}

// Every name a registered class writes (and the connection names, which default models
// do not write), at small indices the fuzzer finds easily.
void installKeysOfEveryClass()
{
    VqMessagePack::setCollectingKeys(true);
    for (const char* name : {"children", "connectedModelId", "attributeName"}) {
        VqMessagePack::collectKey(name);
    }
    for (const std::string& className : controller().registeredClassNames()) {
        controller().createModel(className)->collectKeys();
    }
    VqMessagePack::setCollectingKeys(false);
    std::unordered_map<std::string, int> keys;
    for (const std::string& name : VqMessagePack::collectedKeys()) {
        keys.emplace(name, static_cast<int>(keys.size()));
    }
    VqMessagePack::setKeys(keys);
    controller().clear();
}

std::string packed(const VqModel& model, bool connections)
{
    msgpack::zone zone;
    VqMessagePack map(&zone);
    connections ? model.packConnections(map) : model.pack(map);
    msgpack::sbuffer buffer;
    msgpack::pack(buffer, map.toObject());
    return std::string(buffer.data(), buffer.size());
}

void writeSeeds(const std::string& directory)
{
    for (const std::string& className : controller().registeredClassNames()) {
        const auto model = controller().createModel(className);
        std::ofstream(directory + "/" + className + ".attributes", std::ios::binary) << packed(*model, false);
        std::ofstream(directory + "/" + className + ".connections", std::ios::binary) << packed(*model, true);
    }
}

void parse(const std::uint8_t* data, std::size_t size, int kind)
{
    try {
        controller().parseModelData(data, size, kind);
    } catch (const VqModelFileError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    installKeysOfEveryClass();
    if (const char* seeds = std::getenv("VQ_FUZZ_WRITE_SEEDS")) {
        writeSeeds(seeds);
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    parse(data, size, VqModelController::kAttributesFile);
    parse(data, size, VqModelController::kConnectionsFile);
    controller().clear();
    CCPoolManager::sharedPoolManager()->finalize();
    return 0;
}
