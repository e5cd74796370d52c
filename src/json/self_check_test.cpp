#include "json/self_check.h"

#include <gtest/gtest.h>

#include "engine/base/global.h"
#include "engine/base/log.h"

namespace {

struct StartedByHand : json::Test {
    using json::Test::OnStart;
};

TEST(SelfCheckTest, LogsItsSamplesBeforeAndAfterItsOwnMappers) {
    engine::Log::Capture log;
    StartedByHand().OnStart();
    EXPECT_TRUE(log.Has(R"({"x":1.0,"y":2.29999995231628})"));
    std::string outers = R"([{"inners":[{"ss":[["abc","def"]],"dv":[[1,{"x":0.0,"y":0.0}],[2,{"x":1.0,"y":1.0}]]}],)"
                         R"("st":null},{"inners":null,"st":[1,2,3]})";
    for (int i = 2; i < 10; ++i) outers += R"(,{"inners":null,"st":null})";
    outers += "]";
    EXPECT_EQ(log.Count(outers), 2) << "written, then read and written again";
    EXPECT_TRUE(log.Has("[2.29999995231628,1.0]"));
    EXPECT_TRUE(log.Has(R"([[1.0,0.0],[-1.0,0.0],{"str":"ss","x":1.5,"y":2.5}])"));
    engine::ResetGlobals();
}

}  // namespace
