Parallax normal mapping lit by a spot light (light 0) with a soft edge from
"cosInnerCone" to "cosOuterCone" around its spot direction, fading out at
"lightRadius" from the light.

[vert]
#version 110

varying vec2 texCoord;
varying vec3 lightDir;  // tangent space, towards the light, not normalised
varying vec3 viewDir;   // tangent space, towards the eye
varying vec3 spotDir;   // tangent space, the light's axis

void main()
{
    gl_Position = ftransform();
    texCoord = gl_MultiTexCoord0.st;

    // Tangent frame in eye space; texture coordinate set 1 holds the tangent
    // and, in w, the sign of the bitangent.
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 t = normalize(gl_NormalMatrix * gl_MultiTexCoord1.xyz);
    vec3 b = cross(n, t) * gl_MultiTexCoord1.w;

    vec3 eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 l = gl_LightSource[0].position.xyz - eyePos;
    vec3 v = -eyePos;
    vec3 s = gl_LightSource[0].spotDirection;
    lightDir = vec3(dot(l, t), dot(l, b), dot(l, n));
    viewDir = vec3(dot(v, t), dot(v, b), dot(v, n));
    spotDir = vec3(dot(s, t), dot(s, b), dot(s, n));
}

[frag]
#version 110

uniform sampler2D colorMap;
uniform sampler2D normalMap;
uniform sampler2D heightMap;
uniform float scale;
uniform float bias;
uniform int enableParallax;
uniform int parallaxTechnique;  // 0 offset parallax, 1 parallax occlusion mapping
uniform float lightRadius;
uniform float cosInnerCone;
uniform float cosOuterCone;

varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;
varying vec3 spotDir;

// Parallax occlusion mapping. The relief is the volume between the height
// map's 0 ("bias" texture units under the face, as offset parallax places
// it) and its 1 ("scale" + "bias"); the eye ray enters it at the top and is
// marched down until it passes under the height field, in more steps the
// flatter it looks along the face, then refined between the last two steps.
const float MIN_STEPS = 8.0;    // looking straight at the face
const float MAX_STEPS = 32.0;   // at grazing angles
const float MIN_RAY_Z = 0.2;    // caps the ray's run along the face at 5 x "scale"
// Every lookup at a shifted coordinate takes its mip level from that
// coordinate's own derivatives: they jump by a few texels where the ray
// slips past a brick's edge, which softens those edges a little, and forcing
// the unshifted level instead lets the small chips in the brick faces
// sparkle at oblique views.
const int SHADOW_STEPS = 8;
const float SHADOW_SOFTNESS = 8.0;

// The texture coordinate where the ray through uv towards the eye (v, unit,
// tangent space) meets the height field, with the height there in z.
vec3 occlusionCoord(vec2 uv, vec3 v)
{
    float steps = floor(mix(MAX_STEPS, MIN_STEPS, clamp(v.z, 0.0, 1.0)) + 0.5);
    vec2 run = v.xy / max(v.z, MIN_RAY_Z) * scale;  // from height 1 down to 0
    vec2 stride = run / steps;
    float stepHeight = 1.0 / steps;

    vec2 p = uv + v.xy / max(v.z, MIN_RAY_Z) * (scale + bias);
    float rayHeight = 1.0;
    float height = texture2D(heightMap, p).r;
    float previousGap = rayHeight - height;
    for (int i = 0; i < int(MAX_STEPS); ++i) {
        if (float(i) >= steps || height >= rayHeight)
            break;
        previousGap = rayHeight - height;
        p -= stride;
        rayHeight -= stepHeight;
        height = texture2D(heightMap, p).r;
    }
    // The ray crosses the height field between the last step above it and
    // the first one under it; straight lines between them meet at w.
    float gap = height - rayHeight;
    float w = clamp(previousGap / max(previousGap + gap, 1e-5), 0.0, 1.0);
    float back = 1.0 - w;
    return vec3(p + stride * back, rayHeight + stepHeight * back);
}

// Soft self-shadow of the height field at uv (height h) for the light l
// (unit, tangent space): 1 where nothing blocks the light, down to 0 where
// the relief between the point and the light rises above the light's ray;
// blockers close to the point shadow harder than far ones.
float occlusionShadow(vec2 uv, float h, vec3 l)
{
    vec2 run = l.xy / max(l.z, MIN_RAY_Z) * scale * (1.0 - h);  // up to height 1
    float blocked = 0.0;
    for (int i = 1; i <= SHADOW_STEPS; ++i) {
        float t = float(i) / float(SHADOW_STEPS);
        float above = texture2D(heightMap, uv + run * t).r - (h + (1.0 - h) * t);
        blocked = max(blocked, above * (1.0 - t));
    }
    return 1.0 - clamp(blocked * SHADOW_SOFTNESS, 0.0, 1.0);
}

void main()
{
    float d = length(lightDir);
    float attenuation = clamp(1.0 - (d / lightRadius) * (d / lightRadius), 0.0, 1.0);
    vec3 l = lightDir / d;
    vec3 v = normalize(viewDir);

    float spotCos = dot(-l, normalize(spotDir));
    float cone = smoothstep(cosOuterCone, cosInnerCone, spotCos);

    // Shift towards the eye by the height; no division by v.z (offset
    // limiting), so grazing views do not swim.
    vec2 uv = texCoord;
    float occlusion = 1.0;  // of the direct light, by the relief
    if (enableParallax != 0 && parallaxTechnique == 1) {
        vec3 hit = occlusionCoord(texCoord, v);
        uv = hit.xy;
        occlusion = occlusionShadow(uv, hit.z, l);
    } else if (enableParallax != 0)
        uv += (texture2D(heightMap, texCoord).r * scale + bias) * v.xy;

    vec3 n = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);
    // The face itself (normal (0, 0, 1) here) must face the light too.
    float selfShadow = clamp(4.0 * l.z, 0.0, 1.0);
    float diffuse = max(dot(n, l), 0.0) * selfShadow * occlusion;

    vec4 light = gl_FrontLightModelProduct.sceneColor
               + (gl_FrontLightProduct[0].ambient
                  + gl_FrontLightProduct[0].diffuse * diffuse) * attenuation * cone;
    vec4 color = texture2D(colorMap, uv);
    gl_FragColor = vec4(light.rgb * color.rgb, gl_FrontMaterial.diffuse.a * color.a);
}
