// The advert materials the host makes: whole files of their own, never written through
// a link someone planted at their name.
#include "platform/hostapp/PromoMaterials.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"

TEST(PromoMaterialsTest, APlantedLinkIsReplacedByTheMaterialAndItsTargetNeverWritten) {
    testsupport::TempFolder folder;
    const auto target = folder.path() / "outside.png";
    const auto materials = folder.path() / "crosspromo";
    std::filesystem::create_directories(materials);
    for (const char* name : {"tiles.png", "blocks.jpg"}) {
        SCOPED_TRACE(name);
        std::filesystem::create_symlink(target, materials / name);
        hostapp::MakePromoMaterial(materials, name);
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(materials / name)));
        EXPECT_GT(std::filesystem::file_size(materials / name), 100u);
    }
    // Nothing but the materials is left in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(materials), {}), 2);
}
