// Counted GL: the renderer's GL entry points, each call counted on its way to libepoxy, so a frame
// can report how many GL calls it made (`vovo --perf`, the window bench). Include it instead of
// <epoxy/gl.h>; a count is one increment beside a driver call.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

namespace platform::glcount {
// Calls made on the render thread since start-up.
inline int64_t Calls = 0;
// The counter is a plain integer with no lock or atomic, so calls must come from one thread. It is
// never reset; a frame's figure is the difference between two readings, as GlRenderer::Draw takes
// it.
inline void Add() {
    ++Calls;
}
}  // namespace platform::glcount

#undef glActiveTexture
// The comma operator counts first and then yields the value of the real call, so the macro works
// as a statement or inside an expression. It names the epoxy_ function directly because the plain
// name, which epoxy defines as a macro, has just been removed. A GL function without an entry here
// still works through epoxy but goes uncounted.
#define glActiveTexture(...) (::platform::glcount::Add(), epoxy_glActiveTexture(__VA_ARGS__))
#undef glAttachShader
#define glAttachShader(...) (::platform::glcount::Add(), epoxy_glAttachShader(__VA_ARGS__))
#undef glBindBuffer
#define glBindBuffer(...) (::platform::glcount::Add(), epoxy_glBindBuffer(__VA_ARGS__))
#undef glBindFramebuffer
#define glBindFramebuffer(...) (::platform::glcount::Add(), epoxy_glBindFramebuffer(__VA_ARGS__))
#undef glBindRenderbuffer
#define glBindRenderbuffer(...) (::platform::glcount::Add(), epoxy_glBindRenderbuffer(__VA_ARGS__))
#undef glBindTexture
#define glBindTexture(...) (::platform::glcount::Add(), epoxy_glBindTexture(__VA_ARGS__))
#undef glBindVertexArray
#define glBindVertexArray(...) (::platform::glcount::Add(), epoxy_glBindVertexArray(__VA_ARGS__))
#undef glBlendFunc
#define glBlendFunc(...) (::platform::glcount::Add(), epoxy_glBlendFunc(__VA_ARGS__))
#undef glBufferData
// One upload counts once whatever its size, so the figure shows how often the driver is entered
// and not how many bytes are moved.
#define glBufferData(...) (::platform::glcount::Add(), epoxy_glBufferData(__VA_ARGS__))
#undef glCheckFramebufferStatus
// The status must pass through the macro unchanged, since the renderer compares it with
// GL_FRAMEBUFFER_COMPLETE in the same expression.
#define glCheckFramebufferStatus(...) \
    (::platform::glcount::Add(), epoxy_glCheckFramebufferStatus(__VA_ARGS__))
#undef glClear
#define glClear(...) (::platform::glcount::Add(), epoxy_glClear(__VA_ARGS__))
#undef glClearColor
#define glClearColor(...) (::platform::glcount::Add(), epoxy_glClearColor(__VA_ARGS__))
#undef glCompileShader
#define glCompileShader(...) (::platform::glcount::Add(), epoxy_glCompileShader(__VA_ARGS__))
#undef glCreateProgram
// With no arguments the variadic part is empty and the expansion is still a valid call, whose
// returned program name is the value of the whole expression.
#define glCreateProgram(...) (::platform::glcount::Add(), epoxy_glCreateProgram(__VA_ARGS__))
#undef glCreateShader
#define glCreateShader(...) (::platform::glcount::Add(), epoxy_glCreateShader(__VA_ARGS__))
#undef glDeleteBuffers
#define glDeleteBuffers(...) (::platform::glcount::Add(), epoxy_glDeleteBuffers(__VA_ARGS__))
#undef glDeleteFramebuffers
// Deletions count too. Draw takes its first reading before it drops the targets of vanished
// cameras, so that frame's figure includes their clean-up.
#define glDeleteFramebuffers(...) (::platform::glcount::Add(), epoxy_glDeleteFramebuffers(__VA_ARGS__))
#undef glDeleteProgram
#define glDeleteProgram(...) (::platform::glcount::Add(), epoxy_glDeleteProgram(__VA_ARGS__))
#undef glDeleteRenderbuffers
#define glDeleteRenderbuffers(...) (::platform::glcount::Add(), epoxy_glDeleteRenderbuffers(__VA_ARGS__))
#undef glDeleteShader
#define glDeleteShader(...) (::platform::glcount::Add(), epoxy_glDeleteShader(__VA_ARGS__))
#undef glDeleteTextures
#define glDeleteTextures(...) (::platform::glcount::Add(), epoxy_glDeleteTextures(__VA_ARGS__))
#undef glDeleteVertexArrays
#define glDeleteVertexArrays(...) (::platform::glcount::Add(), epoxy_glDeleteVertexArrays(__VA_ARGS__))
#undef glDepthMask
#define glDepthMask(...) (::platform::glcount::Add(), epoxy_glDepthMask(__VA_ARGS__))
#undef glDisable
#define glDisable(...) (::platform::glcount::Add(), epoxy_glDisable(__VA_ARGS__))
#undef glDrawBuffer
#define glDrawBuffer(...) (::platform::glcount::Add(), epoxy_glDrawBuffer(__VA_ARGS__))
#undef glDrawElements
// A draw is counted twice, in different totals: here as a GL call, and by GlRenderer::Count as a
// draw call with its triangles.
#define glDrawElements(...) (::platform::glcount::Add(), epoxy_glDrawElements(__VA_ARGS__))
#undef glEnable
#define glEnable(...) (::platform::glcount::Add(), epoxy_glEnable(__VA_ARGS__))
#undef glEnableVertexAttribArray
#define glEnableVertexAttribArray(...) \
    (::platform::glcount::Add(), epoxy_glEnableVertexAttribArray(__VA_ARGS__))
#undef glFramebufferRenderbuffer
#define glFramebufferRenderbuffer(...) \
    (::platform::glcount::Add(), epoxy_glFramebufferRenderbuffer(__VA_ARGS__))
#undef glFramebufferTexture2D
#define glFramebufferTexture2D(...) (::platform::glcount::Add(), epoxy_glFramebufferTexture2D(__VA_ARGS__))
#undef glGenBuffers
#define glGenBuffers(...) (::platform::glcount::Add(), epoxy_glGenBuffers(__VA_ARGS__))
#undef glGenFramebuffers
#define glGenFramebuffers(...) (::platform::glcount::Add(), epoxy_glGenFramebuffers(__VA_ARGS__))
#undef glGenRenderbuffers
// Generating several names in one call would count once; the renderer asks for one name at a time,
// so there each object costs one.
#define glGenRenderbuffers(...) (::platform::glcount::Add(), epoxy_glGenRenderbuffers(__VA_ARGS__))
#undef glGenTextures
#define glGenTextures(...) (::platform::glcount::Add(), epoxy_glGenTextures(__VA_ARGS__))
#undef glGenVertexArrays
#define glGenVertexArrays(...) (::platform::glcount::Add(), epoxy_glGenVertexArrays(__VA_ARGS__))
#undef glGenerateMipmap
#define glGenerateMipmap(...) (::platform::glcount::Add(), epoxy_glGenerateMipmap(__VA_ARGS__))
#undef glGetProgramInfoLog
#define glGetProgramInfoLog(...) (::platform::glcount::Add(), epoxy_glGetProgramInfoLog(__VA_ARGS__))
#undef glGetProgramiv
#define glGetProgramiv(...) (::platform::glcount::Add(), epoxy_glGetProgramiv(__VA_ARGS__))
#undef glGetShaderInfoLog
#define glGetShaderInfoLog(...) (::platform::glcount::Add(), epoxy_glGetShaderInfoLog(__VA_ARGS__))
#undef glGetShaderiv
#define glGetShaderiv(...) (::platform::glcount::Add(), epoxy_glGetShaderiv(__VA_ARGS__))
#undef glGetUniformLocation
// The renderer looks up 16 names for each of its three programs, 48 calls in all, while it starts.
// They raise the running total but fall outside the difference that Draw reports.
#define glGetUniformLocation(...) (::platform::glcount::Add(), epoxy_glGetUniformLocation(__VA_ARGS__))
#undef glLinkProgram
#define glLinkProgram(...) (::platform::glcount::Add(), epoxy_glLinkProgram(__VA_ARGS__))
#undef glPixelStorei
#define glPixelStorei(...) (::platform::glcount::Add(), epoxy_glPixelStorei(__VA_ARGS__))
#undef glPolygonOffset
#define glPolygonOffset(...) (::platform::glcount::Add(), epoxy_glPolygonOffset(__VA_ARGS__))
#undef glReadBuffer
#define glReadBuffer(...) (::platform::glcount::Add(), epoxy_glReadBuffer(__VA_ARGS__))
#undef glRenderbufferStorage
#define glRenderbufferStorage(...) (::platform::glcount::Add(), epoxy_glRenderbufferStorage(__VA_ARGS__))
#undef glShaderSource
#define glShaderSource(...) (::platform::glcount::Add(), epoxy_glShaderSource(__VA_ARGS__))
#undef glTexImage2D
// Textures are created when first needed, so a frame that meets a new image, camera target or the
// font atlas shows a higher count than the frames after it.
#define glTexImage2D(...) (::platform::glcount::Add(), epoxy_glTexImage2D(__VA_ARGS__))
#undef glTexParameteri
#define glTexParameteri(...) (::platform::glcount::Add(), epoxy_glTexParameteri(__VA_ARGS__))
#undef glUniform1f
#define glUniform1f(...) (::platform::glcount::Add(), epoxy_glUniform1f(__VA_ARGS__))
#undef glUniform1i
#define glUniform1i(...) (::platform::glcount::Add(), epoxy_glUniform1i(__VA_ARGS__))
#undef glUniform2f
#define glUniform2f(...) (::platform::glcount::Add(), epoxy_glUniform2f(__VA_ARGS__))
#undef glUniform2fv
#define glUniform2fv(...) (::platform::glcount::Add(), epoxy_glUniform2fv(__VA_ARGS__))
#undef glUniform3fv
#define glUniform3fv(...) (::platform::glcount::Add(), epoxy_glUniform3fv(__VA_ARGS__))
#undef glUniform4f
#define glUniform4f(...) (::platform::glcount::Add(), epoxy_glUniform4f(__VA_ARGS__))
#undef glUniform4fv
// An array upload is one call for all its elements: sending eight light positions counts the same
// as sending one.
#define glUniform4fv(...) (::platform::glcount::Add(), epoxy_glUniform4fv(__VA_ARGS__))
#undef glUniformMatrix3fv
#define glUniformMatrix3fv(...) (::platform::glcount::Add(), epoxy_glUniformMatrix3fv(__VA_ARGS__))
#undef glUniformMatrix4fv
#define glUniformMatrix4fv(...) (::platform::glcount::Add(), epoxy_glUniformMatrix4fv(__VA_ARGS__))
#undef glUseProgram
#define glUseProgram(...) (::platform::glcount::Add(), epoxy_glUseProgram(__VA_ARGS__))
#undef glVertexAttribPointer
// The macros are function-like, so they replace a name only when a parenthesis follows. Taking a
// listed function's address by its plain name would not compile, because epoxy's own definition of
// that name is gone.
#define glVertexAttribPointer(...) (::platform::glcount::Add(), epoxy_glVertexAttribPointer(__VA_ARGS__))
#undef glViewport
#define glViewport(...) (::platform::glcount::Add(), epoxy_glViewport(__VA_ARGS__))
