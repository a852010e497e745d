Parallax normal mapping lit by a directional light (light 0, whose position
is a direction in eye space). The technique is parallax_technique.glsl's;
this file holds what is the light's own.

[vert]
#version 110

// The light's direction, the same from every point.
vec3 towardsLight(vec3 eyePos)
{
    return gl_LightSource[0].position.xyz;
}

void lightFrame(vec3 t, vec3 b, vec3 n)
{
}

#include "parallax_technique.glsl"

[frag]
#version 110
#extension GL_ARB_shader_texture_lod : enable

// A directional light reaches every point in full.
vec3 reaching(vec3 direct, float distance, vec3 l)
{
    return direct;
}

#include "parallax_technique.glsl"
