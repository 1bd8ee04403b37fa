// Whole frames on the software renderer, headless: 400 sprites and 40 text fields, the scene
// size the game's busiest screens reach. The frame budget is 16.7 ms (60 fps); the
// "allocs/frame" counter counts C++ allocations made while drawing (it should stay 0).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/render/host.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counting allocations for the whole benchmark binary: behaviour is unchanged, each
// allocation just bumps a counter.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace plat;

struct Scene {
    std::unique_ptr<Host> host;
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::vector<DisplayRef> sprites;
    std::vector<TextFieldRef> texts;

    explicit Scene(bool turned) {
        Host::Config c;
        c.headless = true;
        c.fontPath = "/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf";
        host = Host::create(c);

        auto bg = std::make_shared<Shape>();
        bg->beginFill(0xFFF4E0);
        bg->drawRect(0, 0, 640, 960);
        stage->addChild(bg);
        std::vector<BitmapDataRef> pictures;
        for (std::uint32_t colour : {0xFFE04040u, 0xFF40A040u, 0xFF4060E0u, 0xFFE0C040u}) {
            auto d = std::make_shared<BitmapData>(32, 32, 0u);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 15 * 15)
                        d->pixels[y * 32 + x] = colour;
            pictures.push_back(d);
        }
        for (int i = 0; i < 400; ++i) {
            auto b = std::make_shared<Bitmap>(pictures[i % 4]);
            b->x = (i % 20) * 31, b->y = 60 + (i / 20) * 40;
            if (turned && i % 4 == 0) b->rotation = i, b->scaleX = b->scaleY = 1.25;
            stage->addChild(b);
            sprites.push_back(b);
        }
        for (int i = 0; i < 40; ++i) {
            auto t = std::make_shared<TextField>();
            t->autoSize = AutoSize::Left;
            t->setHtmlText("<font size='24' color='#333333'>ぽむりん Lv." + std::to_string(i) +
                           " <b>" + std::to_string(1000 * i) + "</b></font>");
            t->x = (i % 2) * 320 + 10, t->y = 40 + (i / 2) * 44;
            stage->addChild(t);
            texts.push_back(t);
        }
    }
    void move(int frame) {
        for (std::size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->y += ((frame + i) % 2) ? 1 : -1;
    }
};

void runFrames(benchmark::State& state, Scene& scene, bool counter) {
    Renderer& r = scene.host->renderer();
    for (int i = 0; i < 5; ++i) r.render(*scene.stage);  // rasters made, textures uploaded
    int frame = 0;
    long allocations = 0;
    const RenderStats before = r.stats();
    std::string score;
    for (auto _ : state) {
        if (counter) {  // one counting number, drawn anew every frame
            state.PauseTiming();
            score =
                "<font size='40' color='#333333'><b>" + std::to_string(frame * 37) + "</b></font>";
            scene.texts[0]->setHtmlText(score);
            state.ResumeTiming();
        }
        scene.move(frame++);
        long before = g_allocations.load(std::memory_order_relaxed);
        r.render(*scene.stage);
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    const double frames = double(std::max<std::int64_t>(1, state.iterations()));
    const RenderStats after = r.stats();
    state.counters["allocs/frame"] = benchmark::Counter(double(allocations) / frames);
    state.counters["rasters/frame"] =
        benchmark::Counter(double(after.textRasters + after.shapeRasters + after.effectPasses -
                                  before.textRasters - before.shapeRasters - before.effectPasses) /
                           frames);
}

void BM_Frame400Sprites40Texts(benchmark::State& state) {
    Scene scene(false);
    runFrames(state, scene, false);
}
BENCHMARK(BM_Frame400Sprites40Texts)->Unit(benchmark::kMillisecond);

// The same with one text changing every frame (a counting score).
void BM_Frame400Sprites40TextsOneCounting(benchmark::State& state) {
    Scene scene(false);
    runFrames(state, scene, true);
}
BENCHMARK(BM_Frame400Sprites40TextsOneCounting)->Unit(benchmark::kMillisecond);

// The counting number has a dark outline: each frame it is laid out, drawn and outlined anew.
void BM_Frame400Sprites40TextsOneCountingOutlined(benchmark::State& state) {
    Scene scene(false);
    scene.texts[0]->glow.active = true;
    scene.texts[0]->glow.color = 0x330000;
    scene.texts[0]->glow.blurX = scene.texts[0]->glow.blurY = 2;
    scene.texts[0]->glow.strength = 3333;
    runFrames(state, scene, true);
}
BENCHMARK(BM_Frame400Sprites40TextsOneCountingOutlined)->Unit(benchmark::kMillisecond);

// A quarter of the sprites turned and scaled: those go through the slower triangle path.
void BM_Frame400Sprites40TextsHundredTurned(benchmark::State& state) {
    Scene scene(true);
    runFrames(state, scene, false);
}
BENCHMARK(BM_Frame400Sprites40TextsHundredTurned)->Unit(benchmark::kMillisecond);

// A glowing caption and a tinted panel over the scene: their offscreen passes are kept while
// nothing in them changes.
void BM_Frame400Sprites40TextsWithEffects(benchmark::State& state) {
    Scene scene(false);
    for (int i = 0; i < 4; ++i) {
        scene.texts[i]->glow.active = true;
        scene.texts[i]->glow.color = 0x330000;
        scene.texts[i]->glow.blurX = scene.texts[i]->glow.blurY = 2;
        scene.texts[i]->glow.strength = 3333;
    }
    scene.texts[4]->tintColor = 0xFF0000, scene.texts[4]->tintAmount = 0.5;
    scene.texts[5]->brightness = -0.7;
    runFrames(state, scene, false);
}
BENCHMARK(BM_Frame400Sprites40TextsWithEffects)->Unit(benchmark::kMillisecond);

// Worst case for effects: everything under one brightened container whose sprites move every
// frame, so its offscreen pass (draw, read back, recolour, upload) is redone each frame.
void BM_FullScreenBrightenedAndMoving(benchmark::State& state) {
    Scene scene(false);
    auto all = std::make_shared<DisplayContainer>();
    while (scene.stage->numChildren() > 0) all->addChild(scene.stage->getChildAt(0));
    all->brightness = 0.3;
    scene.stage->addChild(all);
    runFrames(state, scene, false);
}
BENCHMARK(BM_FullScreenBrightenedAndMoving)->Unit(benchmark::kMillisecond);

}  // namespace
