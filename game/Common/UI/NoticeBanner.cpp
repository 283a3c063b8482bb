/*
 * A click or the timer begun in Start ends in Dismiss; without a label, Say does nothing and
 * message returns an empty string.
 */
#include "game/Common/UI/NoticeBanner.h"

#include "engine/core/GameObject.h"
#include "engine/rx/Sources.h"
#include "engine/ui/Text.h"

namespace lockstep {

void NoticeBanner::Say(const std::string& message) {
    if (engine::Text* text = label.Get()) text->SetText(message);
}

std::string NoticeBanner::message() const {
    const engine::Text* text = label.Get();
    return text ? text->text() : std::string();
}

void NoticeBanner::OnPointerClick() {
    Dismiss();
}

void NoticeBanner::Start() {
    engine::Timer(SECONDS).Subscribe([this] { Dismiss(); }).AddTo(*this);
}

void NoticeBanner::Dismiss() {
    // Climbs to the topmost parent, as destroying this object alone would leave the canvas above
    // it.
    engine::GameObject* root = &gameObject();
    while (root->parent()) root = root->parent();
    engine::GameObject::Destroy(*root);
}

}  // namespace lockstep
