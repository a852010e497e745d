Parallax normal mapping lit by a point light (light 0) that fades out at
"lightRadius" from the light. The technique is parallax_technique.glsl's;
this file holds what is the light's own.

[vert]
#version 110

// From the vertex to the light's place; its length is the distance.
vec3 towardsLight(vec3 eyePos)
{
    return gl_LightSource[0].position.xyz - eyePos;
}

void lightFrame(vec3 t, vec3 b, vec3 n)
{
}

#include "parallax_technique.glsl"

[frag]
#version 110
#extension GL_ARB_shader_texture_lod : enable

uniform float lightRadius;

// 1 at the light, fading to 0 at lightRadius.
float falloff(float distance)
{
    float d = distance / lightRadius;
    return clamp(1.0 - d * d, 0.0, 1.0);
}

// The falloff dims the direct light only; the ambient floor stays.
vec3 reaching(vec3 direct, float distance, vec3 l)
{
    return direct * falloff(distance);
}

#include "parallax_technique.glsl"
