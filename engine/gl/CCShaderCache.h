// CCShaderCache: the shared programs by key, holding the built-in programs from its
// first use. The programs exist headless too and build their GL side on first use in
// a context. Main thread only.
#pragma once

#include "base/CCObject.h"

#include <map>
#include <string>

class CCGLProgram;

constexpr char kCCShader_PositionTextureColor[] = "ShaderPositionTextureColor";
constexpr char kCCShader_PositionTexture_uColor[] = "ShaderPositionTexture_uColor";
constexpr char kCCShader_Position_uColor[] = "ShaderPosition_uColor";
constexpr char kCCShader_PositionTextureA8Color[] = "ShaderPositionTextureA8Color";

class CCShaderCache : public CCObject {
public:
    static CCShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    ~CCShaderCache() override;

    // Null for an unknown key.
    CCGLProgram* programForKey(const std::string& key) const;
    // Holds `program` under `key`, replacing (and releasing) an earlier one.
    void addProgram(CCGLProgram* program, const std::string& key);

private:
    CCShaderCache();
    void loadDefaultShaders();

    std::map<std::string, CCGLProgram*> m_programs;
};
