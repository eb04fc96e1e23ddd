// Packing and unpacking many attribute-heavy models, against a bare msgpack unpack of
// the same bytes: the model layer's cost per model on top of the library's parse.
// VQ_BENCH_TINY=1 shrinks the model count for CI.
#include "BenchRun.h"

#include "model/VqAttributeColor.h"
#include "model/VqAttributeFundamental.h"
#include "model/VqAttributePoint.h"
#include "model/VqAttributeSimpleValues.h"
#include "model/VqAttributeString.h"
#include "model/VqMessagePack.h"
#include "model/VqModelClass.h"
#include "model/VqModelController.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <initializer_list>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The attribute names a class makes, once per class as a catalogue class's attribute
// table keeps them (so each model copies its names instead of looking them up).
using Names = std::vector<VqKeyName>;

// Each made from its text once, when its class's first model is.
Names names(std::initializer_list<const char*> texts)
{
    return Names(texts.begin(), texts.end());
}

// Shaped like a placed game object: mostly floats and points.
class BenchObject : public VqModelClass<BenchObject, VqModel> {
public:
    static constexpr const char kClassName[] = "BenchObject";
    BenchObject() : VqModelClass("Object")
    {
        static const Names floats = names({"Rotation", "Opacity", "Z Depth", "Density", "Friction", "Restitution",
                                           "Angular Velocity", "Gravity Scale"});
        static const Names points = names({"Position", "Scale", "Anchor", "Linear Velocity", "Offset"});
        static const Names flags = names({"Visible", "Fixed Rotation", "Is Sensor"});
        static const Names others = names({"Layer", "Tag", "Object Type", "Color", "Size", "Bounds"});
        for (const VqKeyName& name : floats) {
            new VqAttributeFloat(name, this, 1);
        }
        for (const VqKeyName& name : points) {
            new VqAttributePoint(name, this, 1);
        }
        new VqAttributeInt(others[0], this);
        new VqAttributeUInt(others[1], this);
        for (const VqKeyName& name : flags) {
            new VqAttributeBool(name, this);
        }
        new VqAttributeStringList(others[2], this);
        new VqAttributeColor(others[3], this);
        new VqAttributeSize(others[4], this);
        new VqAttributeRect(others[5], this);
    }
};

// Shaped like a component: a few numbers and texts.
class BenchComponent : public VqModelClass<BenchComponent, VqModel> {
public:
    static constexpr const char kClassName[] = "BenchComponent";
    BenchComponent() : VqModelClass("Component")
    {
        static const Names floats = names({"Force", "Speed", "Delay", "Duration"});
        static const Names others = names({"Direction", "Action", "Mode", "Keyboard Key"});
        for (const VqKeyName& name : floats) {
            new VqAttributeFloat(name, this);
        }
        new VqAttributePoint(others[0], this);
        new VqAttributeString(others[1], this);
        new VqAttributeStringList(others[2], this);
        new VqAttributeKey(others[3], this);
    }
};

std::vector<std::string> keyNamesOf(const VqModel& model)
{
    VqMessagePack::setCollectingKeys(true);
    model.collectKeys();
    std::vector<std::string> names(VqMessagePack::collectedKeys().begin(), VqMessagePack::collectedKeys().end());
    VqMessagePack::clearKeys();
    return names;
}

struct BenchSetup {
    BenchSetup()
    {
        VqModelController& controller = *VqModelController::sharedInstance();
        controller.registerModelClass<BenchObject>();
        controller.registerModelClass<BenchComponent>();
        std::unordered_map<std::string, int> keys;
        for (const auto& model : {std::shared_ptr<VqModel>(VqModelController::createModel<BenchObject>()),
                                  std::shared_ptr<VqModel>(VqModelController::createModel<BenchComponent>())}) {
            for (const std::string& name : keyNamesOf(*model)) {
                keys.emplace(name, static_cast<int>(keys.size()));
            }
        }
        VqMessagePack::setKeys(keys);
    }
};

const BenchSetup& setup()
{
    static const BenchSetup instance;
    return instance;
}

int modelCount()
{
    return vqbench::tiny() ? 100 : 10000;
}

// Two objects to every component, each with its own values.
std::vector<std::shared_ptr<VqModel>> makeModels(int count)
{
    std::vector<std::shared_ptr<VqModel>> models;
    for (int i = 0; i < count; ++i) {
        std::shared_ptr<VqModel> model;
        if (i % 3 == 2) {
            model = VqModelController::createModel<BenchComponent>();
        } else {
            model = VqModelController::createModel<BenchObject>();
        }
        model->setId(static_cast<unsigned>(i + 1));
        model->setName("Model " + std::to_string(i));
        static_cast<VqAttributeFloat*>(model->attribute(i % 3 == 2 ? "Speed" : "Rotation"))->setValue(i * 0.5f);
        models.push_back(model);
    }
    return models;
}

// Frees the models of one round while the timing is paused, the heap's own upkeep for
// those frees included: glibc merges freed small blocks only at the next large request,
// which would otherwise be the next round's first record zone.
void releaseRound(std::vector<std::shared_ptr<VqModel>>& models)
{
    models.clear();
    constexpr std::size_t kLargeRequest = 64 * 1024;
    std::free(std::malloc(kLargeRequest));
}

std::string packAll(const std::vector<std::shared_ptr<VqModel>>& models)
{
    msgpack::sbuffer buffer;
    for (const auto& model : models) {
        msgpack::zone zone;
        VqMessagePack map(&zone);
        model->pack(map);
        msgpack::pack(buffer, map.toObject());
    }
    return std::string(buffer.data(), buffer.size());
}

// The loader's limited parse and key-indexed wrapper over every record of `bytes`, with
// one zone and one wrapper reused from record to record as the loader's walk does; the
// record lives only for the call of `use`, since it reads from the parse's zone.
template <typename Use>
void forEachRecord(const std::string& bytes, Use use)
{
    msgpack::zone zone;
    VqMessagePack record;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        zone.clear();
        msgpackConvertIndexedMap(unpackModelObject(zone, bytes.data(), bytes.size(), offset), record);
        use(record);
    }
}

void BM_PackModels(benchmark::State& state)
{
    setup();
    const auto models = makeModels(modelCount());
    for (auto _ : state) {
        benchmark::DoNotOptimize(packAll(models));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(models.size()));
}
BENCHMARK(BM_PackModels)->Unit(benchmark::kMillisecond);

// What the loader does per record: parse, wrap, create by class name, read attributes.
void unpackAll(const std::string& bytes, std::vector<std::shared_ptr<VqModel>>& loaded)
{
    // Made once, as the loader's is: a name made from text is looked up in the name pool.
    static const VqKeyName kClassNameKey("Class Name");
    VqModelController& controller = *VqModelController::sharedInstance();
    forEachRecord(bytes, [&](VqMessagePack& record) {
        std::string className;
        record.read(kClassNameKey, className);
        auto model = controller.createModel(className);
        model->unpack(record);
        loaded.push_back(std::move(model));
    });
}

// The library alone on the same bytes.
void bareUnpack(const std::string& bytes)
{
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        benchmark::DoNotOptimize(msgpack::unpack(bytes.data(), bytes.size(), offset));
    }
}

void BM_UnpackModels(benchmark::State& state)
{
    setup();
    const std::string bytes = packAll(makeModels(modelCount()));
    std::vector<std::shared_ptr<VqModel>> loaded;
    loaded.reserve(static_cast<std::size_t>(modelCount()));
    for (auto _ : state) {
        unpackAll(bytes, loaded);
        state.PauseTiming();
        releaseRound(loaded);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * modelCount());
}
BENCHMARK(BM_UnpackModels)->Unit(benchmark::kMillisecond);

void BM_BareMsgpackUnpack(benchmark::State& state)
{
    setup();
    const std::string bytes = packAll(makeModels(modelCount()));
    for (auto _ : state) {
        bareUnpack(bytes);
    }
    state.SetItemsProcessed(state.iterations() * modelCount());
}
BENCHMARK(BM_BareMsgpackUnpack)->Unit(benchmark::kMillisecond);

// The goal's figure: the unpack against the bare unpack, in alternating rounds, so that
// a machine whose speed drifts during the run slows both sides alike. The unpack runs
// first in each round, right after the release of the last round's models, as in
// BM_UnpackModels: the side that follows a release is slower by the heap's upkeep for it
// (about 2 ms here), and the unpack is the side that carries it. Counters: the median
// round of each, in ms, and unpack_over_bare (goal: at most 3).
void BM_UnpackOverBare(benchmark::State& state)
{
    setup();
    const std::string bytes = packAll(makeModels(modelCount()));
    std::vector<std::shared_ptr<VqModel>> loaded;
    loaded.reserve(static_cast<std::size_t>(modelCount()));
    std::vector<double> unpackMs, bareMs;
    for (auto _ : state) {
        vqbench::Clock::time_point start = vqbench::Clock::now();
        unpackAll(bytes, loaded);
        unpackMs.push_back(vqbench::millisecondsSince(start));
        start = vqbench::Clock::now();
        bareUnpack(bytes);
        bareMs.push_back(vqbench::millisecondsSince(start));
        releaseRound(loaded);
    }
    state.counters["unpack_ms"] = vqbench::median(unpackMs);
    state.counters["bare_ms"] = vqbench::median(bareMs);
    state.counters["unpack_over_bare"] = vqbench::median(unpackMs) / vqbench::median(bareMs);
}
BENCHMARK(BM_UnpackOverBare)->Iterations(vqbench::tiny() ? 2 : 30)->Unit(benchmark::kMillisecond);

// The share of the unpack that is only making models with their attribute defaults.
void BM_CreateModelsOnly(benchmark::State& state)
{
    setup();
    VqModelController& controller = *VqModelController::sharedInstance();
    std::vector<std::shared_ptr<VqModel>> made;
    made.reserve(static_cast<std::size_t>(modelCount()));
    for (auto _ : state) {
        for (int i = 0; i < modelCount(); ++i) {
            made.push_back(controller.createModel(i % 3 == 2 ? "BenchComponent" : "BenchObject"));
        }
        state.PauseTiming();
        releaseRound(made);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * modelCount());
}
BENCHMARK(BM_CreateModelsOnly)->Unit(benchmark::kMillisecond);

// The share that is the limited parse and the key-indexed record wrapper.
void BM_ParseAndWrapRecords(benchmark::State& state)
{
    setup();
    const std::string bytes = packAll(makeModels(modelCount()));
    for (auto _ : state) {
        forEachRecord(bytes, [](VqMessagePack& record) { benchmark::DoNotOptimize(record); });
    }
    state.SetItemsProcessed(state.iterations() * modelCount());
}
BENCHMARK(BM_ParseAndWrapRecords)->Unit(benchmark::kMillisecond);

} // namespace
