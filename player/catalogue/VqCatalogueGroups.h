// The catalogue's registration: each group of model classes has one function that adds
// its classes' factories to a registrar; registerCatalogueClasses (VqCatalogueRegistry.cpp)
// calls every group and then registers the classes in the order of the editor's class
// table, whatever the group order. Each group has its own folder below player/catalogue/
// (settings, media, assets, objects, components, behaviour, buttons, screens, gameobjects,
// fieldobjects, widgets, nodes) holding its classes and its registration file
// (Vq...Classes.cpp); what the groups share stays here at the root.
//
// How to add a model class
// 1. One header and one source file per class in its group's folder. Derive from
//    VqModelClass<Self, Base, KindParent> (model/VqModelClass.h; KindParent only when the
//    kind test must skip a class, as the Facebook button skips the URL button), declare
//    `static constexpr const char kClassName[]`, a constructor taking the name (defaulted
//    to the class's default name: the factories call it without arguments) and a copy
//    constructor. A class the editor splits into VqBaseX and VqX is one class here
//    unless something derives from the VqBaseX layer alone.
// 2. Keep one `VqAttributeX* m_x = nullptr;` member per attribute (protected when a
//    subclass renames it or anchors on it) and a private `static const auto&
//    attributeTable();`, defined in the .cpp above the constructors:
//        const auto& VqModelX::attributeTable()
//        {
//            static const VqAttributeTable table{
//                vqAttribute(&VqModelX::m_type, "Object Type").at(0),
//                vqAttribute(&VqModelX::m_speed, "Speed", 1.0f).range(0.0f, 10.0f),
//                vqAttribute(&VqModelX::m_selected, "Image Selected").before("Autohide"),
//                vqRenamed(&VqModelX::m_action, "Powerup Selection"),
//            };
//            return table;
//        }
//    The constructor calls attributeTable().create(*this), the copy constructor
//    attributeTable().bind(*this). Getters read through attributeValue(m_x), which is
//    null-safe. File floats that become ints go through saturatingInt (VqSaturatingInt.h).
// 3. Register it: add `registrar.add<VqModelX>();` to its group's function. A new group
//    gets its own folder with a file defining the function, one declaration below and
//    one call in VqCatalogueRegistry.cpp; the registration order comes from
//    catalogueClassOrder().
#pragma once

#include "model/VqMakeModel.h"
#include "model/VqModel.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class VqModelController;

class VqCatalogueRegistrar {
public:
    explicit VqCatalogueRegistrar(VqModelController& controller) : m_controller(controller) {}

    // A class whose create factory is makeModel<T>.
    template <class T>
    void add()
    {
        add(T::kClassName, [] { return std::shared_ptr<VqModel>(makeModel<T>()); });
    }
    void add(const std::string& className, VqModelCreator creator)
    {
        m_classes.emplace_back(className, std::move(creator));
    }
    VqModelController& controller() { return m_controller; }

    // Registers every added class, in the editor's table order; names the table lacks
    // follow in the order they were added.
    void registerAll();

private:
    VqModelController& m_controller;
    std::vector<std::pair<std::string, VqModelCreator>> m_classes;
};

// The editor's class table: the registration order of every catalogue class.
const std::vector<std::string>& catalogueClassOrder();

void registerSettingsClasses(VqCatalogueRegistrar& registrar);
// Sprites, sounds, fonts, collision shapes, sprite containers, animations, atlases.
void registerMediaClasses(VqCatalogueRegistrar& registrar);
// The object and asset models.
void registerObjectClasses(VqCatalogueRegistrar& registrar);
// The component models.
void registerComponentClasses(VqCatalogueRegistrar& registrar);
// Game-field objects with rules or outlines of their own: gatekeepers, groups,
// instances, logic, mirrors, screen jumps, particles, paths, teleports, trails, lights.
void registerFieldObjectClasses(VqCatalogueRegistrar& registrar);
// Menu widgets: the loading bar, the swipe control and the lock button.
void registerWidgetClasses(VqCatalogueRegistrar& registrar);
// The screen graph's nodes.
void registerNodeClasses(VqCatalogueRegistrar& registrar);
// The components that move, jump, spawn, wake, damage and configure characters.
void registerBehaviourComponentClasses(VqCatalogueRegistrar& registrar);
// Character, obstacle and power-up assets and their placements.
void registerAssetClasses(VqCatalogueRegistrar& registrar);
// The image and every button model.
void registerButtonClasses(VqCatalogueRegistrar& registrar);
// Level sections, menu screens and game-field screens.
void registerScreenClasses(VqCatalogueRegistrar& registrar);
// Linkers, manipulators, backgrounds, flags, labels, unlockers, selectors, observers.
void registerGameObjectClasses(VqCatalogueRegistrar& registrar);
