// The loose-prop formations lay what the vehicle's pusher can gather: few enough props
// for one pile, close enough to the road's middle that no long swerve spills it.
#include <cmath>
#include <functional>

#include "gameplay/GameplayFixture.h"
#include "gameplay/PropStyle.h"
#include "gameplay/PropStyleData.h"
#include "scenes/PropTemplates.h"

namespace {

class PropTemplatesTest : public GameplayTest {};

TEST_F(PropTemplatesTest, EveryLoosePropFormationFitsOnePileInTheMiddleOfTheRoad) {
    int formations = 0;
    for (const PropStyle& style : scenes::PropStyles()->propStyles) {
        if (style.propType != PropStyle::kSmallProps) continue;
        for (const engine::Template& form : style.spawnForm) {
            ++formations;
            int points = 0;
            std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& at) {
                for (const engine::Transform* point : at.children()) {
                    ++points;
                    EXPECT_LE(std::fabs(point->localPosition().x), scenes::kFormationHalfWidth) << form.name();
                    visit(*point);
                }
            };
            visit(form.Inspect(engine).transform());
            EXPECT_LE(points, scenes::kMostPropsPerFormation) << form.name();
        }
    }
    EXPECT_GE(formations, 5);
}

}  // namespace
