#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class GameObject;
class SceneManager;

/// Live components by type, for the systems that visit every component of one kind each frame
/// (the mixer, the world draw, the canvases, the main camera) without walking the scene. A type
/// is tracked from its first query on; its list holds every attached, not yet freed component
/// of the type, kept in the order of a scene-wide search (SceneManager::searchOrder, then tree
/// order, an object's components before its children).
class ComponentRegistry {
  public:
    /// Whether a component is of a tracked type (a dynamic_cast).
    using Matcher = bool (*)(const Component&);

    explicit ComponentRegistry(SceneManager& scenes) : scenes(scenes) {}

    /// Visits every component of T on an active object, in search order. The visitor must not
    /// add components of T.
    template <class T, class Visit>
    void ForEachActive(Visit&& visit) {
        ForEachActiveComponent<T>([&](Component& c) { visit(*static_cast<T*>(&c)); });
    }
    /// The same, visiting each as a Component: T may be an interface that components also
    /// implement, which a visitor then reaches without a cast per component.
    template <class T, class Visit>
    void ForEachActiveComponent(Visit&& visit) {
        const std::vector<Component*>& list = Members(TypeIndex<T>(), &Matches<T>);
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (!IsGone(*c)) visit(*c);
        }
    }

    /// The list of the type that `matches` recognises, in search order, tracking the type
    /// (its first call walks the scenes once). `typeIndex` is a dense per-type index.
    const std::vector<Component*>& Members(size_t typeIndex, Matcher matches);

    /// A component was attached (its object's transform included). Inline: most of a stage's
    /// components are of no tracked type.
    void Added(Component& component) {
        ++objectsEpoch;
        const std::vector<size_t>& types = TypesOf(component);
        if (!types.empty()) List(component, types);
    }
    /// A component was retired: it leaves its lists when the destroyed are freed. Inline: a
    /// stage's teardown tells it of every component, most of them in no list.
    void Retired(const Component& component) {
        const std::vector<size_t>& types = TypesOf(component);
        if (types.empty()) return;
        for (size_t type : types) lists[type].hasRetired = true;
        anyRetired = true;
    }
    /// Objects changed place among existing ones (reparenting, a move to the kept scene).
    void TreeReordered() {
        ++orderEpoch;
        ++objectsEpoch;
    }
    /// Changes whenever an object or a component is added or objects change place: a walk of
    /// the scene that finds it unchanged afterwards has seen everything there is.
    uint64_t changeCount() const { return objectsEpoch; }
    /// Before the retired components are freed: drops them from the lists.
    void DropRetired();

  private:
    template <class T>
    static bool Matches(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    static size_t TypeIndex() {
        static const size_t index = NextTypeIndex();
        return index;
    }
    static size_t NextTypeIndex();
    /// Destroyed, or on an object inactive in the hierarchy.
    static bool IsGone(const Component& c) { return c.destroyed || !c.onActiveObject; }

    struct TypeList {
        Matcher matches = nullptr;
        std::vector<Component*> members;
        uint64_t sortedAt = 0;  // the order epoch the members were sorted in
        bool grown = false;     // members were appended since
        bool hasRetired = false;
    };

    /// The tracked types a component's concrete type belongs to. Asked for every component
    /// attached and retired, so the known answer is read inline.
    const std::vector<size_t>& TypesOf(const Component& component) {
        // Every attached component has its class's number (GameObject gives it).
        const uint32_t index = component.classIndex;
        if (index < typesOf.size() && typesOf[index].known) return typesOf[index].types;
        return LearnTypes(component);
    }
    const std::vector<size_t>& LearnTypes(const Component& component);
    /// Appends a component to the lists of its tracked types.
    void List(Component& component, const std::vector<size_t>& types);
    /// Numbers `object` and its descendants in tree order from `next`; returns the next free.
    static uint64_t NumberTree(GameObject& object, uint64_t next);
    /// A component's place in a search: its object's number, then its place on the object.
    static uint64_t OrderOf(const Component& c);
    /// Numbers every object in search order (GameObject::treeOrder) for the current epoch.
    void NumberObjects();
    void Sort(TypeList& list);

    SceneManager& scenes;
    std::vector<TypeList> lists;  // by type index; unused indexes have no matcher
    // By the component's class number (ComponentCast); learnt on the class's first attach.
    struct ClassTypes {
        bool known = false;
        std::vector<size_t> types;
    };
    std::vector<ClassTypes> typesOf;
    uint64_t orderEpoch = 1;    // bumped when existing objects change place
    uint64_t objectsEpoch = 1;  // bumped also when components or objects are added
    uint64_t numberedAt = 0;    // the objects epoch of the objects' numbers
    bool anyRetired = false;
    std::vector<std::pair<uint64_t, Component*>> sortScratch;
};

}  // namespace engine
