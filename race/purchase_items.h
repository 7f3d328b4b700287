#pragma once
// PurchaseItems: the power-up store, a set of 3D objects seen through its own camera. A press
// on a button object gives it its pressed look; the release acts on whatever object lies under
// the pointer then ("BuyNitrous", "BuyMagnet"; "BackBtn" and "OkayBtn" both close the store;
// anything else does nothing), so a press on one button released over another buys the other.
// Purchases are paid in coins through the coin wallet and stored as counts: nitrous 0..100
// units, magnet 0..4 levels. A refused purchase (coins short, the top count) says why on the
// scene's notice. A count outside its range, found in the profile, allows no purchase of that
// kind and leaves the magnet indicators as the scene set them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/fields.h"
#include "engine/component.h"
#include "engine/render.h"
#include "engine/ui_types.h"

namespace cs {

class Notice;
class Text3D;

class PurchaseItems : public Component {
    CS_COMPONENT(PurchaseItems)
public:
    static constexpr int kMaxNitrous = 100;
    static constexpr int kMaxMagnet = 4;

    Ref<Camera> Cam;
    std::string hitObjName;
    int NitrousCost = 200;  // coins per unit
    int MagnetCost = 1000;  // coins per level
    Ref<GameObject> mainmenu, Storemenu;
    Ref<Text3D> NitrousCountTxt;
    Ref<GameObject> MagnetPower1, MagnetPower2, MagnetPower3, MagnetPower4;
    Ref<MeshRenderer> BuyNitrousRender, BuyMagnetRender, BackRender, OkayRender;
    // Looks of the four buttons: entry 0 normal, entry 1 pressed (a missing entry: no change).
    std::vector<std::shared_ptr<Material>> BuyNitrousTexture, BuyMagnetTexture, BackTexture, OkayTexture;
    Ref<Notice> notice;
    std::vector<std::string> coins_short_str, top_str;  // the refusals, by language
    // How BACK and OK leave the store (the scene's way out: where the store was opened from);
    // without one the main menu shows again.
    std::function<void()> leave;
    CS_FIELDS(Cam, mainmenu, Storemenu, NitrousCountTxt, MagnetPower1, MagnetPower2, MagnetPower3, MagnetPower4,
              BuyNitrousRender, BuyMagnetRender, BackRender, OkayRender, notice)

    void Start() override;
    void Update() override;

    // What a release over the object named `name` does (the picking step calls it).
    void ActOn(const std::string& name);

private:
    // The name of the object under the pointer, empty when the ray hits nothing.
    std::string Pick() const;
    void SetLooks(int entry, const std::string& only = {});
    void ShowMagnet(int count);
    void ShowNitrous(int count);
    void BuyNitrous();
    void BuyMagnet();
    bool BuyOne(const std::string& countKey, int cost, int most);
    void Leave();
};

}  // namespace cs
