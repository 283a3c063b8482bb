#pragma once

#include <functional>
#include <string>
#include <utility>

namespace engine {

class GameObject;

/// An object tree described as code: a root name and a function that adds the root's
/// components, settings and children. Instantiate builds a fresh copy each time.
class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    Template(std::string rootName, Builder builder)
        : rootName(std::move(rootName)), builder(std::move(builder)) {}

    /// Name given to the root of every copy.
    const std::string& name() const { return rootName; }
    /// Fills a freshly made root; called inside a build, so nothing is awoken yet.
    void Build(GameObject& root) const {
        if (builder) builder(root);
    }
    /// False for a default-constructed template.
    explicit operator bool() const { return static_cast<bool>(builder); }

  private:
    std::string rootName;
    Builder builder;
};

}  // namespace engine
