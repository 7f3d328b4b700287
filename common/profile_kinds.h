#pragma once
// Declares the key table's types to a profile store, so a write of the wrong type to a named
// key is refused (and logged) wherever it comes from.
#include <optional>
#include <string_view>

#include "common/profile_keys.h"
#include "store/profile_store.h"

namespace cs {

inline void DeclareProfileKinds(ProfileStore& store) {
    store.DeclareKinds([](std::string_view key) -> std::optional<ProfileStore::ValueKind> {
        const std::optional<keys::KeyKind> kind = keys::KindOf(key);
        if (!kind) return std::nullopt;
        return *kind == keys::KeyKind::Text ? ProfileStore::ValueKind::Text : ProfileStore::ValueKind::Int;
    });
}

}  // namespace cs
