A program whose "#version" directives hide among comments: the defines of
each variant must go in after the real one of each stage, never into a
comment nor before it.

[vert]
// The vertex stage: a note before its version, on the same line.
/* note */ #version 110 /* a comment that
   runs on to the next line */
varying vec2 texCoord;
void main()
{
    gl_Position = ftransform();
    texCoord = gl_MultiTexCoord0.st;
}

[frag]
/*
#version 120
   an old version kept in a comment
*/

  #  version 110 // spaces inside the directive
#ifdef TECHNIQUE_OCCLUSION
const float shade = 0.5;
#else
const float shade = 1.0;
#endif
varying vec2 texCoord;
void main()
{
    gl_FragColor = vec4(texCoord * shade, 0.0, 1.0);
}
