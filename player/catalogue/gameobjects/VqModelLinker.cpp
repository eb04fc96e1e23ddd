/*
 * Finds linkers from the attributes that refer to a model and walks from object to linker to
 * object. Each linker is kept once in the order found. Only collectReferencingModels uses the
 * walk, with or without recursion.
 */
#include "catalogue/gameobjects/VqModelLinker.h"

#include <unordered_set>
#include <utility>

namespace {

// The linkers whose attributes refer to `model`, in the order of its referencing list.
std::vector<std::shared_ptr<VqModelLinker>> referringLinkers(const VqModel& model)
{
    std::vector<std::shared_ptr<VqModelLinker>> linkers;
    // Each attribute's owning model is checked, and only owners that are linkers are kept.
    for (const VqBaseAttribute* attribute : model.referencingAttributes()) {
        VqModel* owner = attribute->model();
        // An attribute with no owner is skipped, as is any owner that modelCast does not turn into
        // a linker.
        if (auto linker = modelCast<VqModelLinker>(owner ? owner->sharedSelf() : nullptr)) {
            linkers.push_back(std::move(linker));
        }
    }
    return linkers;
}

class LinkerWalk {
public:
    void visit(const std::shared_ptr<VqModel>& model)
    {
        // A null model or one already visited ends this branch, so a ring of linked objects does
        // not recurse forever.
        if (!model || !m_visited.insert(model.get()).second) {
            return;
        }
        for (const auto& linker : referringLinkers(*model)) {
            // A linker already found is not followed again, so its two objects are not walked a
            // second time through it.
            if (!add(linker)) {
                continue;
            }
            // For example, with X joined to Y by L1 and Y to Z by L2, visiting X finds L1, then
            // visits X and Y; Y yields L1 again, which add refuses, and then L2, so the result is
            // L1, L2.
            visit(linker->objectA());
            visit(linker->objectB());
        }
    }
    // False when the linker was found before.
    bool add(const std::shared_ptr<VqModelLinker>& linker)
    {
        if (!m_found.insert(linker.get()).second) {
            return false;
        }
        m_result.push_back(linker);
        return true;
    }
    // Returns a copy, so the walk's own list stays as it was.
    std::vector<std::shared_ptr<VqModel>> result() const { return m_result; }

private:
    std::unordered_set<const VqModel*> m_visited;
    std::unordered_set<const VqModel*> m_found;
    std::vector<std::shared_ptr<VqModel>> m_result;
};

} // namespace

const auto& VqModelLinker::attributeTable()
{
    static const VqAttributeTable table{
        vqAttribute(&VqModelLinker::m_objectA, "Object A"),
        vqAttribute(&VqModelLinker::m_objectB, "Object B"),
        vqAttribute(&VqModelLinker::m_speed, "Speed"),
        vqAttribute(&VqModelLinker::m_torque, "Torque", 200.0f),
        vqAttribute(&VqModelLinker::m_buttonActivated, "Button Activated"),
    };
    return table;
}

VqModelLinker::VqModelLinker(const std::string& name) : VqModelClass(name)
{
    attributeTable().create(*this);
}

VqModelLinker::VqModelLinker(const VqModelLinker& source) : VqModelClass(source)
{
    attributeTable().bind(*this);
}

void VqModelLinker::setObjects(const std::shared_ptr<VqModelObject>& objectA,
                               const std::shared_ptr<VqModelObject>& objectB, bool silent)
{
    // Pairs each attribute with its new object so both ends are set the same way, and any
    // attribute not yet bound is skipped.
    for (auto [attribute, object] : {std::pair{m_objectA, objectA}, std::pair{m_objectB, objectB}}) {
        if (attribute) {
            attribute->setValue(object, true);
        }
    }
    // Observers are told once after both ends are set, not once per end.
    if (!silent) {
        notifyChanged();
    }
}

std::vector<std::shared_ptr<VqModel>> collectReferencingModels(const std::shared_ptr<VqModel>& model, bool recursive)
{
    LinkerWalk walk;
    // A null model yields an empty list before any walk.
    if (!model) {
        return {};
    }
    if (recursive) {
        walk.visit(model);
    } else {
        // Without recursion only the direct linkers are taken, still passed through add so that
        // duplicates drop out.
        for (const auto& linker : referringLinkers(*model)) {
            walk.add(linker);
        }
    }
    return walk.result();
}
