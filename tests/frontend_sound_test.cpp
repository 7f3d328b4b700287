// The game heard as a player hears it: the mixer's output of a drive on the test ground,
// recorded to a WAV file as the window's audio thread would play it, then read back and
// measured. The engine's note must follow the rpm and the squeal's level the tyres' slip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/game_object.h"
#include "engine/tire_contacts.h"
#include "frontend/mixer.h"
#include "frontend/tire_squeal.h"
#include "garage/test_ground.h"
#include "test_support.h"
#include "vehicle/engine_sound.h"
#include "vehicle/vehicle_controller.h"

namespace cs {
namespace {

constexpr int kRate = 48000;
constexpr int kPerFrame = kRate / 60;

// 16-bit mono PCM, the plainest WAV there is.
void WriteWav(const std::filesystem::path& path, const std::vector<float>& mono) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    const auto bytes = static_cast<uint32_t>(mono.size() * 2);
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (float s : mono)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767))));
}

std::vector<float> ReadWav(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    std::vector<char> header(44);
    f.read(header.data(), 44);
    std::vector<float> out;
    int16_t s = 0;
    while (f.read(reinterpret_cast<char*>(&s), 2)) out.push_back(static_cast<float>(s) / 32767.0f);
    return out;
}

// Fundamental frequency of a window by the cumulative mean normalised difference (YIN):
// robust to the engine clip's strong harmonics. 0 when nothing periodic is found.
double FundamentalHz(const float* x, int n, double loHz, double hiHz) {
    const int minLag = static_cast<int>(kRate / hiHz), maxLag = static_cast<int>(kRate / loHz);
    const int width = n - maxLag;
    if (width <= 0) return 0;
    std::vector<double> d(static_cast<size_t>(maxLag + 1), 0);
    for (int lag = 1; lag <= maxLag; ++lag)
        for (int i = 0; i < width; ++i) {
            const double diff = x[i] - x[i + lag];
            d[static_cast<size_t>(lag)] += diff * diff;
        }
    double running = 0;
    for (int lag = 1; lag <= maxLag; ++lag) {
        running += d[static_cast<size_t>(lag)];
        const double normalised = running > 0 ? d[static_cast<size_t>(lag)] * lag / running : 1;
        if (lag >= minLag && normalised < 0.2) {
            // Walk down to the dip's bottom, then refine between samples.
            while (lag + 1 <= maxLag && d[static_cast<size_t>(lag + 1)] < d[static_cast<size_t>(lag)]) ++lag;
            return static_cast<double>(kRate) / lag;
        }
    }
    return 0;
}

double Rms(const std::vector<float>& x, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count && i < x.size(); ++i) sum += static_cast<double>(x[i]) * x[i];
    return std::sqrt(sum / static_cast<double>(count));
}

double Correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    const double ma = std::accumulate(a.begin(), a.end(), 0.0) / n, mb = std::accumulate(b.begin(), b.end(), 0.0) / n;
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return ab / std::sqrt(aa * bb);
}

// The test ground with the mixer as its sound device, recorded a frame at a time.
struct Recording : testing::TestEngine {
    Mixer* mixer = nullptr;
    VehicleController* car = nullptr;
    std::vector<TireContact> contacts;
    std::unique_ptr<TireSqueal> squeal;
    std::vector<float> mono;
    std::vector<float> rpm, slip;  // per frame

    explicit Recording(bool withSqueal) {
        auto device = std::make_unique<Mixer>(kRate);
        mixer = device.get();
        engine.SetAudio(std::move(device));
        engine.scenes().AddNamedScene({"TestGround", BuildTestGround});
        engine.scenes().LoadScene("TestGround");
        car = engine.scenes().active()->FindObjectOfType<VehicleController>();
        if (withSqueal) {
            squeal = std::make_unique<TireSqueal>(engine.audio());
            car->gameObject().Get<EngineSound>()->SetEnabled(false);  // the squeal alone
        }
    }
    void Drive(float throttle, float steer, float handbrake, float seconds) {
        DriveCommand& d = engine.input().drive;
        d.active = true;
        d.throttle = throttle;
        d.steer = steer;
        d.handbrake = handbrake;
        std::vector<float> stereo(kPerFrame * 2);
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine.Tick();
            float strongest = 0;
            if (squeal) {
                CollectTireContacts(engine.uiScenes(), contacts);
                squeal->Update(contacts, engine.time().timeScale());
                for (const TireContact& t : contacts)
                    if (t.rear) strongest = std::max(strongest, TireEffects::Strength(t));
            }
            mixer->Render(stereo.data(), kPerFrame);
            for (int k = 0; k < kPerFrame; ++k) mono.push_back(0.5f * (stereo[2 * k] + stereo[2 * k + 1]));
            rpm.push_back(car->engineRPM());
            slip.push_back(strongest);
        }
    }
    // Written to a WAV file and read back: what a player's speakers get.
    std::vector<float> Heard(const char* name) {
        const auto path = std::filesystem::temp_directory_path() / name;
        WriteWav(path, mono);
        std::vector<float> heard = ReadWav(path);
        std::filesystem::remove(path);
        return heard;
    }
};

TEST(GameSound, TheEngineNoteFollowsTheRpm) {
    Recording r(false);
    r.Drive(1, 0, 0, 9);  // full throttle up through the gears
    r.Drive(0, 0, 0, 3);  // lift off
    const std::vector<float> heard = r.Heard("countersteer_engine.wav");
    ASSERT_EQ(heard.size(), r.mono.size());
    const float pitchOne = r.car->gameObject().Get<EngineSound>()->rpmAtPitchOne;
    constexpr int kWindow = 6;  // frames: 0.1 s
    std::vector<double> expected, measured;
    for (size_t f = 30; f + kWindow < r.rpm.size(); f += kWindow) {
        const auto [lo, hi] =
            std::minmax_element(r.rpm.begin() + static_cast<long>(f), r.rpm.begin() + static_cast<long>(f + kWindow));
        if (*hi > *lo * 1.05f) continue;                               // a gear change inside the window
        const double want = 40.0 * r.rpm[f + kWindow / 2] / pitchOne;  // the clip fires at 40 Hz at pitch 1
        const double got = FundamentalHz(heard.data() + f * kPerFrame, kWindow * kPerFrame, 15, 400);
        ASSERT_GT(got, 0) << "no engine note at frame " << f;
        expected.push_back(want);
        measured.push_back(got);
        EXPECT_NEAR(got / want, 1.0, 0.1) << "frame " << f << ": " << r.rpm[f] << " rpm";
    }
    ASSERT_GT(expected.size(), 20u);
    EXPECT_GT(*std::max_element(expected.begin(), expected.end()),
              2.5 * *std::min_element(expected.begin(), expected.end()))
        << "the drive covers the rev range";
    EXPECT_GT(Correlation(expected, measured), 0.97);
}

TEST(GameSound, TheSquealIsAsLoudAsTheSlideAndSilentInGrip) {
    Recording r(true);
    r.Drive(1, 0, 0, 3);     // up to speed in a straight line: grip, no squeal
    r.Drive(1, 1, 1, 0.6f);  // handbrake turn
    r.Drive(1, 1, 0, 3);     // power slide
    r.Drive(0, 0, 0, 3);     // let go and roll out
    const std::vector<float> heard = r.Heard("countersteer_squeal.wav");
    constexpr int kWindow = 6;
    std::vector<double> strength, loudness;
    for (size_t f = 0; f + kWindow < r.slip.size(); f += kWindow) {
        strength.push_back(std::accumulate(r.slip.begin() + static_cast<long>(f),
                                           r.slip.begin() + static_cast<long>(f + kWindow), 0.0) /
                           kWindow);
        loudness.push_back(Rms(heard, f * kPerFrame, kWindow * kPerFrame));
    }
    int quiet = 0;  // windows in grip after grip: the squeal's fade has ended
    for (size_t i = 1; i < strength.size(); ++i)
        if (strength[i] == 0 && strength[i - 1] == 0) {
            ++quiet;
            EXPECT_LT(loudness[i], 0.002) << "window " << i << " squeals while every tyre grips";
        }
    EXPECT_GT(quiet, 20);
    EXPECT_GT(*std::max_element(strength.begin(), strength.end()), 0.5) << "the car slid";
    EXPECT_GT(*std::max_element(loudness.begin(), loudness.end()), 0.05) << "and the slide was heard";
    EXPECT_GT(Correlation(strength, loudness), 0.85);
}

}  // namespace
}  // namespace cs
