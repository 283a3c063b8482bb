/*
 * Passes each building call to the current runtime's TweenManager by id and returns the handle for
 * chaining. The timeline lives in the manager, which decides whether an addition is accepted; a
 * refused one is not reported here.
 */
#include "engine/tween/Sequence.h"

#include <utility>

namespace engine {

Sequence Sequence::Create() {
    TweenManager* m = Manager();
    return m ? Sequence(m->CreateSequence()) : Sequence();
}

// Just the tween's id is handed over, so other copies of the handle still name the same tween.
Sequence& Sequence::Append(Tween tween) {
    if (TweenManager* m = Manager()) m->Append(id(), tween.id());
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (TweenManager* m = Manager()) m->Join(id(), tween.id());
    return *this;
}

Sequence& Sequence::Insert(double time, Tween tween) {
    if (TweenManager* m = Manager()) m->Insert(id(), time, tween.id());
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    if (TweenManager* m = Manager()) m->AppendInterval(id(), seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenManager* m = Manager()) m->AppendCallback(id(), std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(double time, std::function<void()> fn) {
    if (TweenManager* m = Manager()) m->InsertCallback(id(), time, std::move(fn));
    return *this;
}

}  // namespace engine
