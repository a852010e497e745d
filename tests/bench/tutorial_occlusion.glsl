Parallax occlusion mapping the way tutorials write it, as a program file the
demo loads in place of Content/Shaders/parallax_normal_mapping_dir.glsl: the
peer that scripts/bench measures the demo against. Built plain it is offset
parallax (the demo's, without the enableParallax branch); built with
TECHNIQUE_OCCLUSION it is one while loop down 8 to 32 layers by the view's
angle until the ray is under the surface, one linear interpolation between
the last two layers, and a soft shadow of 4 to 8 steps by the light's angle
that runs all its steps. The relief sits where the demo puts it (height 0
"bias" texture units off the face, height 1 at "scale" + "bias", the ray's
run held at 5 x "scale"), every height lookup is filtered at the unshifted
coordinate's level as the demo's are, and the lighting is the demo's, so the
two pictures differ by the march alone.

[vert]
#version 110

varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;

void main()
{
    gl_Position = ftransform();
    texCoord = gl_MultiTexCoord0.st;
    vec3 n = normalize(gl_NormalMatrix * gl_Normal);
    vec3 t = normalize(gl_NormalMatrix * gl_MultiTexCoord1.xyz);
    vec3 b = cross(n, t) * gl_MultiTexCoord1.w;
    vec3 eyePos = vec3(gl_ModelViewMatrix * gl_Vertex);
    vec3 l = gl_LightSource[0].position.xyz;
    vec3 v = -eyePos;
    lightDir = vec3(dot(l, t), dot(l, b), dot(l, n));
    viewDir = vec3(dot(v, t), dot(v, b), dot(v, n));
}

[frag]
#version 110
#extension GL_ARB_shader_texture_lod : enable

uniform sampler2D colorMap;
uniform sampler2D normalMap;
uniform sampler2D heightMap;
uniform float scale;
uniform float bias;
uniform int enableParallax;

varying vec2 texCoord;
varying vec3 lightDir;
varying vec3 viewDir;

void main()
{
    vec3 v = normalize(viewDir);
    vec3 l = normalize(lightDir);
    float height = texture2D(heightMap, texCoord).r;
    vec2 uv = texCoord;
    float shadow = 1.0;
#if defined(TECHNIQUE_OCCLUSION)
    vec2 dx = dFdx(texCoord), dy = dFdy(texCoord);
    // Down the layers from the top of the relief until the ray is under it.
    float layers = mix(32.0, 8.0, abs(v.z));
    float layerHeight = 1.0 / layers;
    vec2 along = v.xy / max(v.z, 0.2);
    vec2 delta = along * scale / layers;
    vec2 current = texCoord + along * (scale + bias);
    float rayHeight = 1.0;
    float surface = texture2DGradARB(heightMap, current, dx, dy).r;
    while (rayHeight > surface) {
        current -= delta;
        rayHeight -= layerHeight;
        surface = texture2DGradARB(heightMap, current, dx, dy).r;
    }
    // One linear interpolation between this layer and the one before.
    vec2 previous = current + delta;
    float after = surface - rayHeight;
    float before = rayHeight + layerHeight - texture2DGradARB(heightMap, previous, dx, dy).r;
    float w = after / max(after + before, 1e-5);
    uv = mix(current, previous, w);
    height = rayHeight + w * layerHeight;

    // Soft shadow: all its steps up to the top, the nearest blocker weighing most.
    if (l.z > 0.0) {
        float steps = mix(8.0, 4.0, l.z);
        float stepHeight = (1.0 - height) / steps;
        vec2 stride = l.xy / max(l.z, 0.2) * scale * (1.0 - height) / steps;
        vec2 p = uv + stride;
        float lightHeight = height + stepHeight;
        float blocked = 0.0;
        float i = 1.0;
        while (i <= steps) {
            float above = texture2DGradARB(heightMap, p, dx, dy).r - lightHeight;
            blocked = max(blocked, above * (1.0 - i / steps));
            p += stride;
            lightHeight += stepHeight;
            i += 1.0;
        }
        shadow = 1.0 - clamp(blocked * 8.0, 0.0, 1.0);
    }
#else
    uv = texCoord + (height * scale + bias) * v.xy;
#endif

    vec4 color = texture2D(colorMap, uv);
    vec3 n = normalize(texture2D(normalMap, uv).rgb * 2.0 - 1.0);
    float diffuse = max(dot(n, l), 0.0);
    float gloss = mix(0.03, 0.2, smoothstep(0.3, 0.8, height));
    float specular = diffuse > 0.0 ? gloss * pow(max(dot(n, normalize(l + v)), 0.0), 40.0) : 0.0;
    vec3 direct = (color.rgb * diffuse + specular) * gl_FrontLightProduct[0].diffuse.rgb * clamp(4.0 * l.z, 0.0, 1.0) * shadow;
    vec3 ambient = color.rgb * 0.3 * mix(0.5, 1.0, height) * (0.6 + 0.4 * n.z);
    gl_FragColor = vec4(ambient + direct, gl_FrontMaterial.diffuse.a * color.a);
}
