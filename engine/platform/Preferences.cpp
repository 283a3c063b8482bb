#include "engine/platform/Preferences.h"

#include <iostream>

namespace engine {

Preferences::Preferences()
    : current(std::make_unique<PreferenceStore>(std::filesystem::path(), std::cerr)),
      errors(&std::cerr) {}

Preferences::~Preferences() = default;

void Preferences::Open(const std::filesystem::path& file, std::ostream& errorStream) {
    current = std::make_unique<PreferenceStore>(file, errorStream);
    current->Load();
    errors = &errorStream;
    opened = true;
    failing = false;
}

void Preferences::SaveIfChanged() {
    if (opened) Report(current->SaveIfChanged());
}

void Preferences::SaveNow() {
    if (opened) Report(current->Save());
}

void Preferences::Report(const PreferenceStore::SaveResult& result) {
    if (result.ok) {
        failing = false;
        return;
    }
    // A broken disk fails every frame; one line per streak is enough.
    if (!failing) *errors << "lockstep: could not save preferences: " << result.error << "\n";
    failing = true;
}

}  // namespace engine
