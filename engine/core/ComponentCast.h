#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

/// dynamic_cast for components, answered once per class: every attached component carries a
/// dense number for its own class, and whether that class is a T is kept per T. Component
/// lookups ask this thousands of times per stage build, and most answers are "no", the
/// slowest case of a dynamic_cast. Needs Component complete only where it is used, so
/// Component's and GameObject's headers can both include it.
class ComponentCast {
  public:
    /// The component as a T, or null.
    template <class T, class C = Component>
    static T* To(C* c) {
        if constexpr (std::is_base_of_v<T, Component>) {
            return c;
        } else {
            if (!c || !Is<T>(*c)) return nullptr;
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(c);
            } else {
                return dynamic_cast<T*>(c);  // another base beside Component
            }
        }
    }
    template <class T, class C = Component>
    static const T* To(const C* c) {
        return To<T>(const_cast<C*>(c));
    }

    /// The number of class T; 0 is left for "unknown", which is always asked anew.
    template <class T>
    static uint32_t ClassIndex() {
        static const uint32_t index = NextClassIndex();
        return index;
    }

  private:
    static uint32_t NextClassIndex();

    enum class Answer : uint8_t { Unknown, No, Yes };

    // C is Component, a parameter only so this compiles before Component is complete.
    template <class T, class C>
    static bool Is(const C& c) {
        const uint32_t index = c.classIndex;
        std::vector<Answer>& answers = AnswersFor<T>();
        if (index < answers.size() && answers[index] != Answer::Unknown) {
            return answers[index] == Answer::Yes;
        }
        const bool is = dynamic_cast<const T*>(&c) != nullptr;
        if (index == 0) return is;
        if (answers.size() <= index) answers.resize(index + 1, Answer::Unknown);
        answers[index] = is ? Answer::Yes : Answer::No;
        return is;
    }
    // By the number of the component's class.
    template <class T>
    static std::vector<Answer>& AnswersFor() {
        static std::vector<Answer> answers;
        return answers;
    }
};

}  // namespace engine
