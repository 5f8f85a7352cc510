#pragma once
// Triangle meshes on the GPU: positions, normals and colours of the corners in one
// vertex buffer, the triangles in an index buffer, uploaded once per mesh and kept for
// the renderer's life. Any mesh of that shape can be handed in (the primitive shapes
// and meshes built by the game alike). Needs the renderer's context current.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/engine/MathTypes.h"

namespace render {

struct PrimitiveMesh;

class MeshCache {
public:
    struct Mesh {
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
        int triangles = 0;
        bool doubleSided = false;
    };
    struct Source {
        const std::vector<engine::Vector3>& positions;
        const std::vector<engine::Vector3>& normals;
        const std::vector<engine::Color>* colors;  // one a corner, or null for white
        const std::vector<uint32_t>& triangles;
        bool doubleSided;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The mesh uploaded under `key` (an address that names the mesh and its contents
    // for as long as it is drawn), uploading `source` the first time.
    const Mesh& Get(const void* key, const Source& source);
    const Mesh& Get(const PrimitiveMesh& mesh);

    // Binds the mesh's buffers to attributes 0 (position), 1 (normal) and 2 (colour).
    static void Bind(const Mesh& mesh);

private:
    std::unordered_map<const void*, Mesh> meshes_;
};

}  // namespace render
