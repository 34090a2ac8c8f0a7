#pragma once

#include <memory>
#include <string>
#include <string_view>

// Keyframes for named children, shared between its users. In content: its path, or "path:name" within a file of
// several.
//
//     <Clip name="Run" length="0.5" loop="true">
//       <Track part="LegL" rot="0: 30 0 0; 0.25: -30 0 0; 0.5: 30 0 0"/>
//       <Event time="0.25" handler="AniCookStep" value="1"/>
//     </Clip>
//
// A track's `pos` and `rot` are added to the part's pose at rest and its `scale` multiplies it, so one clip fits many
// bodies. It may also key `alpha`, `color` and `active`. A part is found by name at any depth, "." is the object
// itself, and a body may lack it. An event calls that handler on the animated object, drawn or not.
class AnimationClip {
public:
    AnimationClip() = default;
    static AnimationClip Parse(std::string_view path);

    explicit operator bool() const { return data != nullptr; }
    const std::string& Name() const;
    float Length() const;

    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;

    // For the engine's own use; see ClipData.h.
    struct Data;
    explicit AnimationClip(std::shared_ptr<const Data> data) : data(std::move(data)) {}
    const Data& Content() const;  // Throws for an empty clip, as Name and Length do.

private:
    std::shared_ptr<const Data> data;
};
