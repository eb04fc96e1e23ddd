/*
 * Holds a lazily created shared cache that maps keys to held programs and fills itself with the
 * four built-in programs on construction. The built-ins are initialised, linked and asked for
 * their sampler setting at once, so they are usable headless and build their GL side on first
 * draw.
 */
#include "gl/CCShaderCache.h"

#include "gl/CCGLProgram.h"
#include "gl/ccShaders.h"

namespace {

struct BuiltInProgram {
    const char* key;
    const char* const* vertexSource;
    const char* const* fragmentSource;
};

// Holds the addresses of the source pointers rather than their values: the pointers are defined in
// another file, so only their addresses are constant here, and they are read at run time.
constexpr BuiltInProgram kBuiltInPrograms[] = {
    {kCCShader_PositionTextureColor, &ccPositionTextureColor_vert, &ccPositionTextureColor_frag},
    {kCCShader_PositionTexture_uColor, &ccPositionTexture_uColor_vert, &ccPositionTexture_uColor_frag},
    {kCCShader_Position_uColor, &ccPosition_uColor_vert, &ccPosition_uColor_frag},
    {kCCShader_PositionTextureA8Color, &ccPositionTextureA8Color_vert, &ccPositionTextureA8Color_frag},
};

CCShaderCache*& instance()
{
    static CCShaderCache* cache = nullptr;
    return cache;
}

} // namespace

CCShaderCache* CCShaderCache::sharedShaderCache()
{
    if (instance() == nullptr) {
        instance() = new CCShaderCache();
    }
    return instance();
}

void CCShaderCache::purgeSharedShaderCache()
{
    releaseHeld(instance());
}

CCShaderCache::CCShaderCache()
{
    loadDefaultShaders();
}

CCShaderCache::~CCShaderCache()
{
    for (auto& entry : m_programs) {
        entry.second->release();
    }
}

void CCShaderCache::loadDefaultShaders()
{
    for (const BuiltInProgram& builtIn : kBuiltInPrograms) {
        auto* program = new CCGLProgram();
        program->initWithVertexShaderByteArray(*builtIn.vertexSource, *builtIn.fragmentSource);
        program->link();
        program->updateUniforms();
        addProgram(program, builtIn.key);
        // addProgram now holds the program, so this release balances the new above.
        program->release();
    }
}

CCGLProgram* CCShaderCache::programForKey(const std::string& key) const
{
    const auto found = m_programs.find(key);
    return found == m_programs.end() ? nullptr : found->second;
}

void CCShaderCache::addProgram(CCGLProgram* program, const std::string& key)
{
    if (program == nullptr) {
        return;
    }
    assignRetained(m_programs[key], program);
}
