/*
 * Turns mesh data into interleaved vertex and index buffers and keeps them by key until the cache
 * is destroyed. Get uploads on the first request and afterwards returns the stored entry without
 * looking at the source again. Bind then describes the same Vertex layout to the shader
 * attributes, so the struct and the attribute calls have to change together.
 */
#include "platform/render/MeshCache.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "platform/render/PrimitiveMesh.h"

namespace render {

namespace {
struct Vertex {
    float position[3];
    float normal[3];
    uint8_t rgba[4];
};
uint8_t Channel(float value) { return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, mesh] : meshes_) {
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
}

const MeshCache::Mesh& MeshCache::Get(const PrimitiveMesh& mesh) {
    // The mesh's own address is the key, so changing its contents later does not upload it again.
    return Get(&mesh, {mesh.positions, mesh.normals, nullptr, mesh.triangles, mesh.doubleSided});
}

const MeshCache::Mesh& MeshCache::Get(const void* key, const Source& source) {
    if (auto found = meshes_.find(key); found != meshes_.end()) return found->second;
    std::vector<Vertex> vertices(source.positions.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const engine::Vector3 p = source.positions[i];
        // Normals and colours may be shorter than the positions: corners without one get an upward
        // normal and white.
        const engine::Vector3 n = i < source.normals.size() ? source.normals[i] : engine::Vector3{0, 1, 0};
        const engine::Color c =
            source.colors && i < source.colors->size() ? (*source.colors)[i] : engine::Color::White();
        vertices[i] = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}};
    }
    Mesh mesh;
    // Drops an incomplete last triangle: 7 indices give 6, so two triangles, and only those 6 are
    // uploaded.
    mesh.indexCount = static_cast<int>(source.triangles.size() / 3 * 3);
    mesh.triangles = mesh.indexCount / 3;
    mesh.doubleSided = source.doubleSided;
    glGenBuffers(1, &mesh.vertexBuffer);
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indexCount * sizeof(uint32_t)),
                 source.triangles.data(), GL_STATIC_DRAW);
    // The map keeps its elements in place as it grows, so the returned reference outlasts later
    // uploads.
    return meshes_.emplace(key, mesh).first->second;
}

void MeshCache::Bind(const Mesh& mesh) {
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    // With an array buffer bound, the pointer argument is a byte offset into it, so vertexBuffer
    // must be bound before these calls.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // GL_TRUE scales the bytes back to 0..1, so 255 reaches the shader as 1.0.
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
}

}  // namespace render
