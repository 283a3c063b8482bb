#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

/// The value types a tween can animate, packed into the four lanes the manager interpolates.
template <class T>
struct TweenValue;

/// A float rides in the first lane.
template <>
struct TweenValue<float> {
    static glm::vec4 Pack(float v) { return {v, 0, 0, 0}; }
    static float Unpack(const glm::vec4& v) { return v.x; }
};

/// A 2-vector in the first two lanes.
template <>
struct TweenValue<glm::vec2> {
    static glm::vec4 Pack(glm::vec2 v) { return {v, 0, 0}; }
    static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};

/// A 3-vector in the first three lanes.
template <>
struct TweenValue<glm::vec3> {
    static glm::vec4 Pack(glm::vec3 v) { return {v, 0}; }
    static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};

/// A 4-vector (a Color) in all four.
template <>
struct TweenValue<glm::vec4> {
    static glm::vec4 Pack(glm::vec4 v) { return v; }
    static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};

}  // namespace engine
