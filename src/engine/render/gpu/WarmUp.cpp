#include "engine/render/gpu/WarmUp.h"

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/Strings.h"
#include "engine/render/gpu/Buffers.h"

namespace Gpu {
namespace {

// What the recipes read; the sides tell the pictures apart as the driver does.
struct Pictures {
    Image other{Vec2i{3}, Image::Kind::color};
    Image powerOfTwo{Vec2i{4}, Image::Kind::color};
    Image shadowMap{Vec2i{3}, Image::Kind::shadowMap};

    const Image* Of(Sampled sampled) const {
        switch (sampled) {
            case Sampled::none: return nullptr;
            case Sampled::other: return &other;
            case Sampled::powerOfTwo: return &powerOfTwo;
            case Sampled::shadowMap: return &shadowMap;
        }
        return nullptr;
    }
};

// Runs only when the processor has nothing else to do, so that the pictures of the game never wait for it.
void YieldToAllOthers() {
    sched_param none{};
    sched_setscheduler(0, SCHED_IDLE, &none);
}

}  // namespace

WarmUp::WarmUp(const std::vector<DrawRecipe>& recipes, int threads, Pace pace) : pace{std::move(pace)} {
    for (const DrawRecipe& recipe : recipes) {
        try {
            this->recipes.push_back({recipe, Shader::Read(recipe.shader, recipe.features)});
        } catch (const ContentError&) {
            // A shader that is no more is drawn with by nobody.
        }
    }
    isSettled.resize(this->recipes.size());
    running = std::max(threads, 1);
    yielding = static_cast<size_t>(running.load());
    for (int thread = 0; thread < running; ++thread) this->threads.emplace_back([this] { Run(Priority::lowest); });
}

WarmUp::~WarmUp() {
    Stop();
    for (std::thread& thread : threads) thread.join();
}

bool WarmUp::Await(std::chrono::milliseconds patience) {
    std::unique_lock lock{mutex};
    if (!IsDone() && !stopping && !std::exchange(hasStandIns, true)) {
        // As many as yield, or as there are recipes left: the wait holds up the picture, and no thread of the caller's
        // takes a processor for longer than the wait lasts.
        const size_t left = recipes.size() - settled;
        const int standIns = static_cast<int>(std::min(left, yielding));
        running += standIns;
        for (int thread = 0; thread < standIns; ++thread) threads.emplace_back([this] { Run(Priority::caller); });
    }
    for (size_t seen = settled; !IsDone(); seen = settled) {
        const bool isStuck = !ended.wait_for(lock, patience, [&] { return IsDone() || settled != seen; });
        if (isStuck) {
            Stop();
            return false;
        }
    }
    return true;
}

bool WarmUp::ReachesTheMainContext() {
    // The driver's own switches, read as it reads them.
    for (const char* name : {"MESA_SHADER_CACHE_DISABLE", "MESA_GLSL_CACHE_DISABLE"}) {
        const char* value = std::getenv(name);
        if (!value) continue;
        const std::string said = ToLower(value);
        if (said == "1" || said == "true" || said == "y" || said == "yes") return false;
    }
    return true;
}

int WarmUp::ThreadsForThisMachine() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // Each thread's context costs memory and a set of the driver's own threads, so a big machine does not get one each.
    constexpr int MostThreads = 8;
    const int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    return std::clamp(processors, 1, MostThreads);
}

std::optional<size_t> WarmUp::Take(Priority priority) {
    if (const size_t index = next++; index < recipes.size()) return index;
    if (priority == Priority::lowest) return std::nullopt;
    // Those that the others have taken and not drawn yet are drawn again, rather than waited for.
    const std::scoped_lock lock{mutex};
    while (retaken < recipes.size() && isSettled[retaken]) ++retaken;
    if (retaken == recipes.size()) return std::nullopt;
    return retaken++;
}

void WarmUp::Settled(size_t index, bool isDrawn) {
    {
        const std::scoped_lock lock{mutex};
        if (isSettled[index]) return;
        isSettled[index] = true;
        settled += 1;
        if (isDrawn) drawn += 1;
    }
    ended.notify_all();
}

void WarmUp::Ended() {
    {
        const std::scoped_lock lock{mutex};
        running -= 1;
    }
    ended.notify_all();
}

void WarmUp::Run(Priority priority) {
    if (priority == Priority::lowest) YieldToAllOthers();
    NoteNothingOnThisThread();
    const ThreadContext context;
    if (context.IsCurrent()) {
        // Everything made here goes before the context does.
        std::map<Image::Kind, std::unique_ptr<Image>> targets;
        const Pictures pictures;
        Buffers world, painter;
        world.Fill(std::array<WorldVertex, 1>{}, std::array<uint32_t, 3>{});
        painter.Fill(std::array<Painter::Vertex, 1>{}, std::array<uint32_t, 3>{});
        for (std::optional<size_t> index = Take(priority); index && !stopping; index = Take(priority)) {
            if (priority == Priority::lowest && pace) pace();
            const auto& [recipe, texts] = recipes[*index];
            // A program of its own for each recipe: the software renderer keys the code that it stores by the
            // program's intermediate form, which it rewrites in place as it first builds code for the program. The
            // code of any later state of a program is stored under the rewritten form, which another context, where
            // that state is found in the cache and nothing is rewritten, never asks for.
            std::unique_ptr<Shader> shader;
            try {
                shader = std::make_unique<Shader>(recipe.shader, recipe.features, texts);
            } catch (const ContentError&) {
                Settled(*index, false);  // The main thread says why when it first draws with it.
                continue;
            }
            std::unique_ptr<Image>& target = targets[recipe.target];
            if (!target) target = std::make_unique<Image>(Vec2i{4}, recipe.target);
            target->BindAsTarget();
            shader->MakeCurrent();
            for (const auto& [uniform, sampled] : recipe.pictures) {
                if (const Image* picture = pictures.Of(sampled)) shader->Set(uniform, *picture);
            }
            Apply(recipe.state, *shader);
            (recipe.vertexLayout == 0 ? world : painter).Draw(0, 3);
            Finish();  // A draw counts once it is carried out and its code built.
            Settled(*index, true);
        }
    }
    Ended();
}

}  // namespace Gpu
