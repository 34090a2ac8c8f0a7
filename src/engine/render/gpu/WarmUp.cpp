#include "engine/render/gpu/WarmUp.h"

#include <sched.h>

#include <map>
#include <memory>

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

WarmUp::WarmUp(const std::vector<DrawRecipe>& recipes) {
    std::vector<Recipe> read;
    for (const DrawRecipe& recipe : recipes) {
        try {
            read.push_back({recipe, Shader::Read(recipe.shader, recipe.features)});
        } catch (const ContentError&) {
            // A shader that is no more is drawn with by nobody.
        }
    }
    thread = std::thread{[this, read = std::move(read)]() mutable { Run(std::move(read)); }};
}

WarmUp::~WarmUp() {
    Stop();
    thread.join();
}

void WarmUp::Run(std::vector<Recipe> recipes) {
    YieldToAllOthers();
    NoteNothingOnThisThread();
    const ThreadContext context;
    if (context.IsCurrent()) {
        // Everything made here goes before the context does.
        std::map<Image::Kind, std::unique_ptr<Image>> targets;
        const Pictures pictures;
        Buffers world, painter;
        world.Fill(std::array<WorldVertex, 1>{}, std::array<uint32_t, 3>{});
        painter.Fill(std::array<Painter::Vertex, 1>{}, std::array<uint32_t, 3>{});
        for (const auto& [recipe, texts] : recipes) {
            if (stopping) break;
            // A program of its own for each recipe: the software renderer keys the code that it stores by the
            // program's intermediate form, which it rewrites in place as it first builds code for the program. The
            // code of any later state of a program is stored under the rewritten form, which another context, where
            // that state is found in the cache and nothing is rewritten, never asks for.
            std::unique_ptr<Shader> shader;
            try {
                shader = std::make_unique<Shader>(recipe.shader, recipe.features, texts);
            } catch (const ContentError&) {
                continue;  // The main thread says why when it first draws with it.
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
        }
        Finish();
    }
    isDone = true;
}

}  // namespace Gpu
