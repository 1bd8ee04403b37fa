// Server pages laid out and drawn into the web view's 600x700 port: the hostile pages a server
// could send (deep nesting, a tiny picture repeated over a tall box, addresses in other
// scripts) and an ordinary news page beside them. Each must be drawn in under 50 ms or
// refused in under 5 ms; "refused" is 1 for a page the view turns away.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "harness/hostile_pages.h"
#include "platform/html_page.h"

namespace {

using namespace plat;

void layOutAndDraw(benchmark::State& state, const std::string& html) {
    auto dot = std::make_shared<BitmapData>(1, 1, 0xFFFF8000u);
    HtmlPage::Resources resources;
    resources.picture = [dot](const std::string&) { return dot; };
    resources.stylesheet = [](const std::string&) { return std::optional<std::string>(""); };
    HtmlPage page("/usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf", resources);
    BitmapData out(600, 700);
    bool refused = false;
    double parseMs = 0, layoutMs = 0, drawMs = 0;
    using Clock = std::chrono::steady_clock;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    for (auto _ : state) {
        auto t0 = Clock::now();
        page.setHtml(html, "http://127.0.0.1:8808/news/");
        auto t1 = Clock::now();
        refused = !page.refusal().empty();
        if (!refused) {
            page.layout(out.width, out.height);
            auto t2 = Clock::now();
            page.draw(out, 0);
            auto t3 = Clock::now();
            layoutMs += ms(t2 - t1);
            drawMs += ms(t3 - t2);
        }
        parseMs += ms(t1 - t0);
        benchmark::DoNotOptimize(out.pixels.data());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["parse_ms"] = parseMs / n;
    state.counters["layout_ms"] = layoutMs / n;
    state.counters["draw_ms"] = drawMs / n;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["bytes"] = static_cast<double>(html.size());
}

void BM_WebPage(benchmark::State& state) {
    const auto pages = test::hostilePages();
    const auto& page = pages.at(static_cast<std::size_t>(state.range(0)));
    state.SetLabel(page.name);
    layOutAndDraw(state, page.html);
}
BENCHMARK(BM_WebPage)
    ->DenseRange(0, static_cast<int>(test::hostilePages().size()) - 1)
    ->Unit(benchmark::kMillisecond);

// Nesting just inside the limit: the slowest page of its kind the view still draws.
void BM_WebPageNestedDivsAtTheLimit(benchmark::State& state) {
    layOutAndDraw(state, test::nestedPage("<div>", "</div>", static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WebPageNestedDivsAtTheLimit)->Arg(60)->Arg(120)->Unit(benchmark::kMillisecond);

void BM_WebPageNestedTablesAtTheLimit(benchmark::State& state) {
    layOutAndDraw(state, test::nestedPage("<table><tr><td>", "</td></tr></table>",
                                          static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WebPageNestedTablesAtTheLimit)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

void BM_WebPageText(benchmark::State& state) {
    const bool japanese = state.range(1) != 0;
    std::string html = "<html><body><p>";
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 10;
    while (html.size() < bytes) html += japanese ? "日本語の文章です。" : "plain words of text ";
    layOutAndDraw(state, html + "</p></body></html>");
}
BENCHMARK(BM_WebPageText)->ArgsProduct({{8, 31}, {0, 1}})->Unit(benchmark::kMillisecond);

void BM_WebPageEmptyDivs(benchmark::State& state) {
    std::string html = "<html><body>";
    for (int i = 0; i < state.range(0); ++i) html += "<div></div>";
    layOutAndDraw(state, html + "</body></html>");
}
BENCHMARK(BM_WebPageEmptyDivs)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace
