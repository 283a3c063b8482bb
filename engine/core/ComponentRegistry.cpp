/*
 * Builds each tracked type's list by walking the scenes once, then keeps it current lazily:
 * attaching appends and marks the list grown, retiring only sets flags, and the next query sorts
 * if needed. Sorting rests on object numbers, which are redone once the objects epoch has moved.
 * Retired components stay listed until DropRetired, which must run while they can still be read.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine {

uint64_t ComponentRegistry::NumberTree(GameObject& object, uint64_t next) {
    object.treeOrder = next++;
    for (size_t i = 0; i < object.childCount(); ++i) next = NumberTree(object.GetChild(i), next);
    return next;
}

// Search order of a component: its object's number, then its place among the object's
// components (objects hold a handful).
uint64_t ComponentRegistry::OrderOf(const Component& c) {
    const auto& list = c.gameObject().components();
    size_t index = 0;
    while (index < list.size() && list[index] != &c) ++index;
    // Object 3's component at place 2 gets 3 * 256 + 2 = 770, ahead of object 4's first at 1024.
    return (c.gameObject().treeOrder << 8) | std::min<size_t>(index, 0xff);
}

size_t ComponentRegistry::NextTypeIndex() {
    static size_t next = 0;
    return next++;
}

const std::vector<Component*>& ComponentRegistry::Members(size_t typeIndex, Matcher matches) {
    if (lists.size() <= typeIndex) lists.resize(typeIndex + 1);
    TypeList& list = lists[typeIndex];
    if (!list.matches) {
        // First query of the type: learn it, then find what already exists.
        list.matches = matches;
        // The kept answers were learnt without this matcher; left in place, they would keep later
        // components of known classes out of the new list.
        typesOf.clear();
        for (Scene* scene : scenes.searchOrder()) {
            for (const auto& root : scene->roots) {
                std::vector<GameObject*> stack{root.get()};
                while (!stack.empty()) {
                    GameObject* object = stack.back();
                    stack.pop_back();
                    for (Component* c : object->components()) {
                        if (matches(*c)) list.members.push_back(c);
                    }
                    // Pushed last to first, so child 0 is popped next and the members come out in
                    // tree order, needing no sort.
                    for (size_t i = object->childCount(); i-- > 0;) {
                        stack.push_back(&object->GetChild(i));
                    }
                }
            }
        }
        list.sortedAt = orderEpoch;
        list.grown = false;
    }
    // Added leaves orderEpoch alone, so a component joining one list does not make the others sort
    // again.
    if (list.grown || list.sortedAt != orderEpoch) Sort(list);
    return list.members;
}

void ComponentRegistry::List(Component& component, const std::vector<size_t>& types) {
    for (size_t type : types) {
        lists[type].members.push_back(&component);
        lists[type].grown = true;
    }
}

void ComponentRegistry::DropRetired() {
    if (!anyRetired) return;
    anyRetired = false;
    for (TypeList& list : lists) {
        if (!list.hasRetired) continue;
        list.hasRetired = false;
        // Removing keeps the others' order.
        std::erase_if(list.members, [](const Component* c) { return c->destroyed; });
    }
}

const std::vector<size_t>& ComponentRegistry::LearnTypes(const Component& component) {
    const uint32_t index = component.classIndex;
    if (typesOf.size() <= index) typesOf.resize(index + 1);
    ClassTypes& entry = typesOf[index];
    entry.known = true;
    for (size_t i = 0; i < lists.size(); ++i) {
        // An index whose type was never queried has no matcher; that type's first query clears
        // typesOf, so the class is asked again.
        if (lists[i].matches && lists[i].matches(component)) entry.types.push_back(i);
    }
    return entry.types;
}

void ComponentRegistry::NumberObjects() {
    // Lists sorted with nothing added or moved in between share one numbering.
    if (numberedAt == objectsEpoch) return;
    numberedAt = objectsEpoch;
    uint64_t next = 0;
    for (Scene* scene : scenes.searchOrder()) {
        for (const auto& root : scene->roots) next = NumberTree(*root, next);
    }
}

void ComponentRegistry::Sort(TypeList& list) {
    NumberObjects();
    sortScratch.clear();
    // A retired component gets key 0 without its object being consulted, and so gathers at the
    // front.
    for (Component* c : list.members) sortScratch.emplace_back(c->destroyed ? 0 : OrderOf(*c), c);
    // Keys are unique among the live; the retired keep their relative place (they are skipped).
    std::stable_sort(sortScratch.begin(), sortScratch.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < sortScratch.size(); ++i) list.members[i] = sortScratch[i].second;
    list.sortedAt = orderEpoch;
    list.grown = false;
}

}  // namespace engine
