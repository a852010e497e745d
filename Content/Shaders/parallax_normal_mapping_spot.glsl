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
uniform float lightRadius;
uniform float cosInnerCone;
uniform float cosOuterCone;

varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;
varying vec3 spotDir;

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
    if (enableParallax != 0)
        uv += (texture2D(heightMap, texCoord).r * scale + bias) * v.xy;

    vec3 n = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);
    // The face itself (normal (0, 0, 1) here) must face the light too.
    float selfShadow = clamp(4.0 * l.z, 0.0, 1.0);
    float diffuse = max(dot(n, l), 0.0) * selfShadow;

    vec4 light = gl_FrontLightModelProduct.sceneColor
               + (gl_FrontLightProduct[0].ambient
                  + gl_FrontLightProduct[0].diffuse * diffuse) * attenuation * cone;
    vec4 color = texture2D(colorMap, uv);
    gl_FragColor = vec4(light.rgb * color.rgb, gl_FrontMaterial.diffuse.a * color.a);
}
