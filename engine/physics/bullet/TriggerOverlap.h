#pragma once

#include <memory>
#include <vector>

#include <btBulletCollisionCommon.h>

namespace engine::detail {

// One of a mesh's triangles, as Bullet's tree walk names it.
struct MeshTriangle {
    int part = -1;
    int index = -1;  // none
};

// Bullet's collision algorithm for a pair with a trigger. A trigger only tells whether it overlaps, so instead
// of contact manifolds (closest points, penetration depth, kept across steps) each step leaves one point at
// zero distance per pair of overlapping shapes: a compound's children each count, as with solid contacts.
// A test also finds how far the shapes are from changing their answers (the gap between shapes apart, how deep
// overlapping ones are in each other); until the two have moved that far, the points it left stand.
class TriggerOverlap : public btCollisionAlgorithm {
public:
    explicit TriggerOverlap(btDispatcher* dispatcher);
    ~TriggerOverlap() override;

    void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override;

private:
    // One side of the pair as its last test saw it.
    struct Seen {
        struct Child {
            btTransform pose;
            const btCollisionShape* shape;
        };
        const btCollisionShape* shape = nullptr;  // none before the first test
        std::vector<Child> children;               // a compound's
        btScalar reach = 0;                        // the farthest any point of the shape lies from its origin
        btTransform pose;

        bool SameShape(const btCollisionShape& now) const;
        // At most how far a point of the shape has moved since, its shape the same; and by its turn alone.
        btScalar Moved(const btTransform& now) const;
        btScalar Turned(const btTransform& now) const;
        void Take(const btCollisionObjectWrapper& object, bool sameShape);
    };

    // The sides as the last test saw them, and how far their points may move, both counted, before its answers
    // could change: whichever way, and along each of a's axes while a stays where it is.
    struct LastTest {
        Seen a, b;
        btScalar clearance = 0;
        btVector3 along;

        // Whether the sides, their shapes the same, have moved too little since to change its answers.
        bool Unmoved(const btTransform& poseA, const btTransform& poseB) const;
    };

    void Test(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b);
    void Add(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, int indexA, int indexB);

    // The mesh triangle a pair of parts (compound child indices, -1 for a whole object) last overlapped at.
    MeshTriangle& LastTouched(int indexA, int indexB);

    struct Touched {
        int indexA, indexB;
        MeshTriangle triangle;
    };

    std::vector<btPersistentManifold*> manifolds_;  // four points each, as many as the overlaps need
    int points_ = 0;                                 // written by the last test
    std::vector<Touched> touched_;
    // Kept apart: Bullet's pool holds only small algorithms, on no particular alignment.
    std::unique_ptr<LastTest> last_;
};

// Gives the pairs with a trigger TriggerOverlap; every other pair, and every query, Bullet's own algorithms.
class TriggerAwareDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                        btPersistentManifold* shared, ebtDispatcherQueryType type) override;
};

}  // namespace engine::detail
