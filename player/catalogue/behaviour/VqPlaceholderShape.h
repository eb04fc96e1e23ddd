// The empty outline that a move or iso-jump component starts with, so the attribute
// always names a polygon in the editor. A model file that names an outline of its own
// replaces it; the placeholder then leaves the controller (it was registered with its
// owner and nothing else refers to it).
#pragma once

#include "model/VqAttributeModelReferences.h"

#include "catalogue/VqModelAttributeTable.h"
#include "catalogue/media/VqModelPolygon.h"

#include <memory>

// Gives the attribute a new, empty polygon, notifying the change.
void holdPlaceholderShape(VqAttributeShape* shape);

// When `shape` no longer holds `before`, removes `before` from the model controller.
void removeReplacedShape(const VqAttributeShape* shape, const std::shared_ptr<VqModelPolygon>& before);

// Runs `readConnections`; when that left `shape` holding another polygon than before,
// the one held before is removed from the model controller.
template <class ReadConnections>
void readConnectionsReplacingShape(const VqAttributeShape* shape, ReadConnections&& readConnections)
{
    const std::shared_ptr<VqModelPolygon> before = attributeValue(shape);
    readConnections();
    removeReplacedShape(shape, before);
}
