// A world's serial tells worlds apart where nothing else does: the objects' ids start again at 1
// in each world and a new world may be made where the last one was. It changes exactly when a world
// is made, and nothing of it reaches the log.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

class WorldSerialTest : public ::testing::Test {
 protected:
  WorldSerialTest() : runner(engine, 0.02) {
    engine.log().Keep(true);
    engine.log().SetEcho(false);
    engine.scenes().Add("sea", [](eng::World& w) { w.Create("first"); });
    engine.scenes().Add("port", [](eng::World& w) { w.Create("first"); });
  }
  uint64_t FirstId() { return engine.world().Find("first")->id(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runner.Frame();
  }

  eng::Engine engine;
  headless::HeadlessRunner runner;
};

TEST_F(WorldSerialTest, NoWorldYetIsZeroAndTheFirstIsOne) {
  EXPECT_EQ(engine.worldSerial(), 0u);
  ASSERT_TRUE(engine.LoadScene("sea"));
  EXPECT_EQ(engine.worldSerial(), 1u);
}

TEST_F(WorldSerialTest, EachLoadIsANewWorldThoughTheIdsStartAgain) {
  std::vector<uint64_t> serials;
  for (const char* scene : {"sea", "sea", "port", "sea"}) {
    ASSERT_TRUE(engine.LoadScene(scene));
    EXPECT_EQ(FirstId(), 1u) << scene;  // what the serial is there for: the ids alone look the same
    serials.push_back(engine.worldSerial());
    Frames(3);
  }
  EXPECT_EQ(serials, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST_F(WorldSerialTest, FramesAndAnUnknownSceneKeepTheWorld) {
  ASSERT_TRUE(engine.LoadScene("sea"));
  Frames(10);
  EXPECT_FALSE(engine.LoadScene("nowhere"));
  EXPECT_EQ(engine.worldSerial(), 1u);
  EXPECT_EQ(engine.world().sceneName(), "sea");
}

// Asks for another scene in its first frame and notes the serial it sees right after asking.
struct LoadsPort : eng::Component {
  uint64_t* seen = nullptr;
  void OnFrame() override {
    if (*seen != 0) return;
    engine().LoadScene("port");
    *seen = engine().worldSerial();
  }
};

TEST_F(WorldSerialTest, ALoadAskedDuringAFrameCountsWhenTheWorldIsMade) {
  uint64_t duringTheFrame = 0;
  engine.scenes().Add("harbour",
                      [&duringTheFrame](eng::World& w) { w.Create("first").Add<LoadsPort>().seen = &duringTheFrame; });
  ASSERT_TRUE(engine.LoadScene("harbour"));
  Frames(1);
  EXPECT_EQ(duringTheFrame, 1u);  // still the old world until the frame ends
  EXPECT_EQ(engine.worldSerial(), 2u);
  EXPECT_EQ(engine.world().sceneName(), "port");
}

TEST_F(WorldSerialTest, LoadsWriteTheSameLogAsEver) {
  for (const char* scene : {"sea", "port", "sea"}) ASSERT_TRUE(engine.LoadScene(scene));
  Frames(5);
  EXPECT_EQ(engine.log().Lines(), std::vector<std::string>{});
}

}  // namespace
