/*
 * Implements the model registry: the process-wide instance, the class factories, and two indexes
 * that addModel and removeModel keep in step, one keyed by id and one holding a list of models per
 * type hash. Registering a model adds it to both indexes and then, through addModelChildren, its
 * children and the models its attributes hold. Removal works the same way, except that a child
 * stays while another registered parent holds it. Change reports count only for registered models.
 * clear swaps both indexes out before resetting state, and registrations only ever raise the id
 * counter.
 */
#include "model/VqModelController.h"

#include "model/VqArchiveReader.h"
#include "model/VqAssert.h"
#include "model/VqAttributeModelReference.h"
#include "model/VqCatalogueRegistry.h"

#include "base/CCAutoreleasePool.h"

#include <algorithm>
#include <utility>

namespace {

// Set by the constructor and cleared only by the destructor of that same instance.
VqModelController* s_sharedController = nullptr;

} // namespace

VqModelController* VqModelController::sharedInstance()
{
    if (!s_sharedController) {
        // Never deleted: see the header. The constructor publishes itself.
        new VqModelController();
    }
    return s_sharedController;
}

VqModelController::VqModelController() : m_loadState(std::make_unique<VqModelLoadState>())
{
    // Published before the catalogue registers, so models made during registration
    // reach this same instance.
    s_sharedController = this;
    registerCatalogueClasses(*this);
}

VqModelController::~VqModelController()
{
    clear();
    if (s_sharedController == this) {
        s_sharedController = nullptr;
    }
}

void VqModelController::assertGraphThread() const
{
    VQ_ASSERT(m_graphThread.load() == std::thread::id() || m_graphThread.load() == std::this_thread::get_id(),
              "the model graph belongs to the thread that claimed it");
}

void VqModelController::registerModelClass(const std::string& className, Creator creator)
{
    // emplace leaves an existing entry alone, so a repeated name neither replaces its creator nor
    // appears twice in the ordered name list.
    if (m_factories.emplace(className, std::move(creator)).second) {
        m_classNames.push_back(className);
    }
}

std::shared_ptr<VqModel> VqModelController::createModel(const std::string& className) const
{
    auto factory = m_factories.find(className);
    // The creator runs on each call, so each call yields a fresh, unregistered model.
    return factory == m_factories.end() ? nullptr : factory->second();
}

void VqModelController::setGeneralSettingsClass(unsigned typeHash, std::function<void()> reset)
{
    m_generalSettingsHash = typeHash;
    m_resetGeneralSettings = std::move(reset);
}

void VqModelController::addModel(const std::shared_ptr<VqModel>& model, int index)
{
    assertGraphThread();
    const std::shared_ptr<VqModel> added = model;
    // A different object with an id that is already taken is ignored too; changeModelId is the
    // path that displaces an id's holder.
    if (!added || m_modelsById.count(added->id())) {
        return;
    }
    m_modelsById.emplace(added->id(), added);
    // Example: with the counter at 4, registering id 9 raises it to 9, so the next nextModelId
    // returns 10.
    raiseIdCounter(added->id());
    ModelList& list = m_modelsByType[added->typeHash()];
    // Example: with three models in the list, index 1 inserts before the second one, while index 3
    // or -1 appends.
    const auto position = index >= 0 && static_cast<std::size_t>(index) < list.size() ? list.begin() + index
                                                                                      : list.end();
    list.insert(position, added);
    // The parent is already in the id map here, so a child tree that leads back to it stops at the
    // duplicate-id check.
    addModelChildren(added);
}

void VqModelController::removeModel(const std::shared_ptr<VqModel>& model)
{
    assertGraphThread();
    // A copy first: the argument may be the very entry erased below.
    const std::shared_ptr<VqModel> removed = model;
    // isRegistered compares addresses, so another object that shares the id is left registered.
    if (!removed || !isRegistered(*removed)) {
        return;
    }
    m_modelsById.erase(removed->id());
    auto list = m_modelsByType.find(removed->typeHash());
    if (list != m_modelsByType.end()) {
        auto entry = std::find(list->second.begin(), list->second.end(), removed);
        if (entry != list->second.end()) {
            list->second.erase(entry);
        }
    }
    // The parent is already gone from the id map, so it no longer counts as a registered holder of
    // its children.
    removeModelChildren(removed);
}

std::shared_ptr<VqModel> VqModelController::getModel(unsigned id) const
{
    assertGraphThread();
    auto found = m_modelsById.find(id);
    return found == m_modelsById.end() ? nullptr : found->second;
}

bool VqModelController::isRegistered(const VqModel& model) const
{
    assertGraphThread();
    auto found = m_modelsById.find(model.id());
    return found != m_modelsById.end() && found->second.get() == &model;
}

VqModelController::ModelList VqModelController::modelsOfType(unsigned typeHash) const
{
    assertGraphThread();
    auto found = m_modelsByType.find(typeHash);
    return found == m_modelsByType.end() ? ModelList() : found->second;
}

VqModelController::ModelList VqModelController::modelsHeldByAttributes(const VqModel& model,
                                                                       bool onlyThoseRemovedWithOwner)
{
    using Registration = VqAttributeModelReference::Registration;
    ModelList held;
    for (const VqBaseAttribute* attribute : model.attributes()) {
        const auto* reference = attribute->modelReference();
        // References with no model or with registration none are skipped on both paths; removal
        // keeps only ownedByOwner references.
        if (!reference || !reference->referencedModel() || reference->registration() == Registration::none) {
            continue;
        }
        if (!onlyThoseRemovedWithOwner || reference->registration() == Registration::ownedByOwner) {
            held.push_back(reference->referencedModel());
        }
    }
    return held;
}

void VqModelController::addModelChildren(const std::shared_ptr<VqModel>& model)
{
    setModified(*model);
    // This loops over a copy, so the recursive registration never walks the model's own child
    // list.
    for (const auto& child : ModelList(model->children())) {
        addModel(child);
    }
    for (const auto& held : modelsHeldByAttributes(*model, false)) {
        addModel(held);
    }
}

void VqModelController::removeModelChildren(const std::shared_ptr<VqModel>& model)
{
    setModified(*model);
    for (const auto& child : ModelList(model->children())) {
        bool heldElsewhere = false;
        for (const auto& parent : child->parents()) {
            // Example: a child whose parents are this model and a registered model B stays; with
            // only this model, or with B unregistered, it goes.
            heldElsewhere = heldElsewhere || (parent != model && isRegistered(*parent));
        }
        if (!heldElsewhere) {
            removeModel(child);
        }
    }
    for (const auto& held : modelsHeldByAttributes(*model, true)) {
        removeModel(held);
    }
}

void VqModelController::setModified(const VqModel&)
{
    m_modified = true;
}

void VqModelController::setModified(const VqBaseAttribute*, unsigned)
{
    m_modified = true;
}

void VqModelController::onAttributeChanged(const VqBaseAttribute* attribute, unsigned kind)
{
    // Kind 2 is a change that leaves the saved data as it was.
    if (attribute && kind != 2 && attribute->model() && isRegistered(*attribute->model())) {
        setModified(attribute, kind);
    }
}

void VqModelController::onModelChanged(const VqModel& model)
{
    if (isRegistered(model)) {
        setModified(model);
    }
}

void VqModelController::changeModelId(VqModel& model, unsigned oldId)
{
    assertGraphThread();
    auto entry = m_modelsById.find(oldId);
    // Unless this very object is the one filed under oldId, nothing changes.
    if (entry == m_modelsById.end() || entry->second.get() != &model) {
        return;
    }
    // This holds a reference so that erasing the map entry cannot drop the model's last owner.
    const std::shared_ptr<VqModel> moved = entry->second;
    m_modelsById.erase(entry);
    // Like a loaded record that replaces a model: the former holder of the id goes.
    removeModel(getModel(moved->id()));
    m_modelsById[moved->id()] = moved;
    raiseIdCounter(moved->id());
    setModified(*moved);
}

void VqModelController::clear()
{
    assertGraphThread();
    // The models are released only after every member is reset: a dying model's
    // attributes still report their last change, and that report looks models up here.
    ModelsByType byType = std::exchange(m_modelsByType, {});
    // The map is rebuilt empty with a small bucket count.
    ModelsById byId = std::exchange(m_modelsById, ModelsById(8));
    if (m_resetGeneralSettings) {
        m_resetGeneralSettings();
    }
    m_lastError.clear();
    m_modified = false;
    m_idCounter = 0;
    m_loadState->reset();
    // reset keeps the stage, so it is set back to attributes here.
    m_loadState->stage = VqModelLoadState::kAttributesStage;
    m_loadState->percent.store(0);
    byType.clear();
    byId.clear();
    // This drains after the swapped-out indexes have dropped their references.
    CCPoolManager::sharedPoolManager()->finalize();
}

void VqModelController::raiseIdCounter(unsigned id)
{
    constexpr unsigned kNoId = 0xFFFFFFFF;
    // Example: a counter of 7 stays 7 for id 4 and becomes 12 for id 12.
    if (id != kNoId && id > m_idCounter) {
        m_idCounter = id;
    }
}

unsigned VqModelController::nextModelId()
{
    assertGraphThread();
    // Pre-increment: after clear the first id handed out is 1, never 0.
    return ++m_idCounter;
}
