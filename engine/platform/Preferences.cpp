/*
 * Carries settings between the in-memory store and the platform's storage. Open wires up the parts
 * and loads; after that SaveIfChanged and SaveNow both go through Save, which acts only while
 * `saving` is set. Load turns that flag on once the storage proved empty, parsed without a problem
 * or had its bad bytes moved aside.
 */
#include "engine/platform/Preferences.h"

#include <ostream>
#include <utility>

namespace engine {

Preferences::Preferences() = default;

Preferences::~Preferences() = default;

void Preferences::Open(std::unique_ptr<PreferenceStorage> opened, const Names& names,
                       std::ostream& errorStream) {
    storage = std::move(opened);
    format.emplace(names.format);
    program = names.program;
    errors = &errorStream;
    failing = false;
    Load();
}

void Preferences::Load() {
    // Emptied first, so each early exit below leaves defaults; values set before Open are dropped
    // too.
    values.Replace({});
    saving = false;
    PreferenceStorage::ReadResult read = storage->Read();
    if (read.found == PreferenceStorage::Found::UNREADABLE) {
        // Saving would destroy a store that may be intact, only out of reach this time.
        *errors << read.error << "; it is left as it is and the game starts from defaults"
                << " without saving\n";
        return;
    }
    PreferenceStore::Values loaded;
    // Nothing stored counts as no problem, so a first run starts empty and may save.
    const std::string problem = read.found == PreferenceStorage::Found::BYTES
                                    ? format->Read(read.bytes, loaded)
                                    : std::string();
    if (problem.empty()) {
        values.Replace(std::move(loaded));
        saving = true;
        return;
    }
    const PreferenceStorage::MovedAside aside = storage->MoveAside();
    *errors << storage->Name() << ": " << problem;
    if (aside.ok) {
        *errors << "; moved it to " << aside.copy << " and started from defaults\n";
        saving = true;
    } else {
        *errors << "; could not move it aside (" << aside.error
                << "), so it is left as it is and the game starts from defaults without saving\n";
    }
}

void Preferences::SaveIfChanged() {
    // A failed write leaves the values dirty, so the next call tries again.
    if (values.Dirty()) Save();
}

void Preferences::SaveNow() {
    Save();
}

void Preferences::Save() {
    // Before Open this also keeps Save away from the null storage and the empty format.
    if (!saving) return;
    const PreferenceStorage::Outcome result = storage->Write(format->Write(values.All()));
    if (result.ok) {
        values.MarkSaved();
        failing = false;
        return;
    }
    // A broken disk fails every frame; one line per streak is enough.
    if (!failing) *errors << program << ": could not save preferences: " << result.error << "\n";
    failing = true;
}

}  // namespace engine
