#pragma once

#include <sstream>
#include <string>

#include "engine/anim/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

/// Where an animation track lands, for asset tests: a misspelt path or a track on an object
/// without the component it writes would animate nothing and fail silently.
struct TrackTargets {
    /// The object at a track's path below `root` ("" is root itself), or null.
    static engine::GameObject* Resolve(engine::GameObject& root, const std::string& path) {
        engine::GameObject* at = &root;
        std::istringstream parts(path);
        for (std::string name; std::getline(parts, name, '/');) {
            engine::GameObject* next = nullptr;
            for (size_t i = 0; i < at->childCount() && !next; ++i) {
                if (at->GetChild(i).name() == name) next = &at->GetChild(i);
            }
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }

    /// Whether the object carries what the property writes.
    static bool Writable(const engine::GameObject& object, engine::AnimatedProperty property) {
        using P = engine::AnimatedProperty;
        switch (property) {
            case P::AnchoredPosition:
            case P::SizeDelta:
                return object.GetComponent<engine::RectTransform>() != nullptr;
            case P::GraphicColor:
            case P::GraphicAlpha:
                return object.GetComponent<engine::Graphic>() != nullptr;
            case P::CanvasGroupAlpha:
                return object.GetComponent<engine::CanvasGroup>() != nullptr;
            case P::SpriteColor:
            case P::SpriteAlpha:
                return object.GetComponent<engine::SpriteRenderer>() != nullptr;
            default:
                return true;
        }
    }
};
