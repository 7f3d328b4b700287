// Fuzz target: the profile values the game reads. The input fills the profile with values
// of any type and size under the game's own keys (and keys built with numbers outside their
// tables), then the garage and a track run a few frames on them.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "common/item_type.h"
#include "common/profile_keys.h"
#include "fuzz/fuzz_game.h"

namespace {

// Reads the input front to back; past its end every read is zero.
class Bytes {
public:
    Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t Int() {
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | Byte();
        int32_t out;
        std::memcpy(&out, &value, sizeof out);
        return out;
    }
    std::string Text() {
        const size_t length = Byte() % 24;
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>(Byte());
        return text;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// A number for a built key: mostly inside the tables (cars 0..6, tracks 0..7), sometimes
// just past them or far off.
int Index(Bytes& in) {
    const uint8_t byte = in.Byte();
    if (byte < 200) return byte % 10;
    return static_cast<int>(static_cast<int8_t>(byte)) * 1000;
}

std::string Key(Bytes& in) {
    constexpr size_t kNamed = std::size(cs::keys::kNamed);
    const uint8_t pick = in.Byte();
    if (pick < kNamed) return cs::keys::kNamed[pick];
    const int n = Index(in);
    const auto kind = static_cast<cs::ItemType>(in.Byte() % static_cast<uint8_t>(std::size(cs::kItemTypeWords)));
    switch (pick % 12) {
        case 0: return cs::keys::CarBought(n);
        case 1: return cs::keys::TrackBought(n);
        case 2: return cs::keys::PartOwned(n, kind, Index(in));
        case 3: return cs::keys::PartFitted(n, kind);
        case 4: return cs::keys::CarColor(n);
        case 5: return cs::keys::CarColorRims(n);
        case 6: return cs::keys::Speed(n);
        case 7: return cs::keys::Brake(n);
        case 8: return cs::keys::EngineTorque(n);
        case 9: return cs::keys::EngineRPM(n);
        case 10: return cs::keys::Car(n);
        default: return cs::keys::BestScore(n, Index(in));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static cs::fuzz::FuzzGame game;
    Bytes in(data, size);
    const uint8_t scene = in.Byte();
    game.profile.EraseAll();
    for (int record = 0; record < 48 && !in.empty(); ++record) {
        const std::string key = Key(in);
        if (in.Byte() % 2 == 0) game.profile.WriteInt(key, in.Int());
        else game.profile.WriteString(key, in.Text());
    }
    game.engine.scenes().LoadScene(0);
    game.Frames(3);
    // One input in four drives a track too: loading one is the slow part.
    if (scene % 4 == 0) {
        game.engine.scenes().LoadScene(1 + scene / 4 % 8);
        game.Frames(3);
    }
    return 0;
}
