// Scene-graph geometry, order and tree rules.
#include <gmock/gmock.h>

#include "harness/Harness.h"

using namespace engine;

namespace {

class NodeTest : public harness::HeadlessTest {};

// Compares within a thousandth, since scaling and rotating floats leaves rounding errors. The case
// name goes into each message because a failure in a table loop reports the same line for each
// case.
void expectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.origin.x, x, 1e-3f) << what;
    EXPECT_NEAR(r.origin.y, y, 1e-3f) << what;
    EXPECT_NEAR(r.size.width, w, 1e-3f) << what;
    EXPECT_NEAR(r.size.height, h, 1e-3f) << what;
}

void expectPoint(const Vec2& p, float x, float y, const std::string& what) {
    EXPECT_NEAR(p.x, x, 1e-3f) << what;
    EXPECT_NEAR(p.y, y, 1e-3f) << what;
}

// A picture of a chosen size.
Sprite* sprite(float w, float h) {
    // Sizes are kept by file name, so the counter gives each call a fresh one; two boxes with a
    // shared name would also share a size.
    static int n = 0;
    std::string name = "box" + std::to_string(++n) + ".png";
    // Comes before create, as the sprite takes its size from the picture.
    TextureCache::instance().setPlaceholderSize(name, Size(w, h));
    return Sprite::create(name);
}

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        // A function rather than a node, so that each node is built just when its case is
        // measured.
        std::function<Node*()> make;
        Rect box;
    };
    const std::vector<Case> cases = {
        {"sprite is placed by its centre", [] { Sprite* s = sprite(100, 50); s->setPosition(200, 300); return s; },
         Rect(150, 275, 100, 50)},
        {"plain node by its lower-left corner",
         [] { Node* n = Node::create(); n->setContentSize(Size(100, 50)); n->setPosition(10, 20); return n; },
         Rect(10, 20, 100, 50)},
        {"scale 0 keeps a zero box at the position",
         [] { Sprite* s = sprite(100, 50); s->setPosition(200, 300); s->setScale(0); return s; },
         Rect(200, 300, 0, 0)},
        {"x/y scale about the anchor",
         [] { Sprite* s = sprite(100, 50); s->setPosition(200, 300); s->setScale(2, 0.5f); return s; },
         Rect(100, 287.5f, 200, 25)},
        {"quarter turn swaps the sides",
         [] { Sprite* s = sprite(100, 50); s->setPosition(200, 300); s->setRotation(90); return s; },
         Rect(175, 250, 50, 100)},
        {"anchor at a corner",
         [] { Sprite* s = sprite(100, 50); s->setAnchorPoint(Vec2(1, 0)); s->setPosition(200, 300); return s; },
         Rect(100, 300, 100, 50)},
        {"hidden and transparent still count",
         [] { Sprite* s = sprite(10, 10); s->setPosition(5, 5); s->setVisible(false); s->setOpacity(0); return s; },
         Rect(0, 0, 10, 10)},
        {"layer squashed about its centre",
         [] { Layer* l = Layer::create(); l->setScaleY(0.8f); return l; }, Rect(0, 102.4f, 768, 819.2f)},
    };
    // Worked corners: half of 100 x 50 off (200, 300) gives (150, 275). Scale (2, 0.5) makes 200 x
    // 25, so (100, 287.5). A quarter turn makes 50 x 100, so (175, 250). The layer keeps 0.8 *
    // 1024 = 819.2 of its height, and half of the lost 204.8 lies below it.
    for (const Case& c : cases) expectRect(c.make()->boundingBox(), c.box.origin.x, c.box.origin.y,
                                           c.box.size.width, c.box.size.height, c.what);
}

TEST_F(NodeTest, RotationIsClockwise) {
    Sprite* s = sprite(100, 50);
    s->setPosition(200, 300);
    // The point (100, 25) used below lies 50 to the right of the sprite's centre. Turned clockwise
    // it lies 50 beneath, at y 300 - 50 = 250; the other direction would give 350.
    s->setRotation(90);
    // The right edge's middle turns to point down.
    expectPoint(s->convertToWorldSpace(Vec2(100, 25)), 200, 250, "right middle");
    expectPoint(s->convertToNodeSpace(Vec2(200, 250)), 100, 25, "back");
}

// The squashed salon layer: world y 0, 512, 1024 are layer y -128, 512, 1152.
TEST_F(NodeTest, SquashedLayerConvertsThroughItsCentre) {
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    layer->setScaleY(0.8f);
    scene->addChild(layer);
    // Scaling about the centre leaves the position alone: it still reads (0, 0) and not the middle
    // of the screen. The content size stays unscaled as well.
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    // The rule is world y = 0.8 * layer y + 102.4, so 1152 gives 921.6 + 102.4 = 1024 and -128
    // gives -102.4 + 102.4 = 0.
    const float world[] = {0, 512, 1024};
    const float local[] = {-128, 512, 1152};
    for (int i = 0; i < 3; ++i) {
        expectPoint(layer->convertToNodeSpace(Vec2(100, world[i])), 100, local[i], "to layer");
        expectPoint(layer->convertToWorldSpace(Vec2(100, local[i])), 100, world[i], "to world");
    }
    // A child keeps design units: a sprite at layer (384, 1152) shows at the top edge.
    Sprite* s = sprite(10, 10);
    // (5, 5) in the checks below is the middle of this 10 x 10 sprite, the point that its position
    // places.
    s->setPosition(384, 1152);
    layer->addChild(s);
    expectPoint(s->convertToWorldSpace(Vec2(5, 5)), 384, 1024, "child");

    // The whole scene scaled about its top edge (a banner) goes through the chain too.
    scene->setAnchorPoint(Vec2(0.5f, 1));
    // The anchor pins the scene's top middle, (384, 1024), which is where the child shows. So the
    // child must stay put while points elsewhere move towards it.
    scene->setScale(0.9f);
    expectPoint(layer->convertToNodeSpace(s->convertToWorldSpace(Vec2(5, 5))), 384, 1152, "round trip");
    expectPoint(s->convertToWorldSpace(Vec2(5, 5)), 384, 1024, "top edge stays");
}

// A renderer that draws nothing and keeps the texture names in call order, which makes the draw
// order directly comparable.
class Recorder : public Renderer {
public:
    void drawTexture(Texture2D* t, const AffineTransform&, const Size&, const Color4B&, bool, bool) override {
        drawn.push_back(t->getName());
    }
    std::vector<std::string> drawn;
};

TEST_F(NodeTest, SameZChildrenDrawInArrivalOrderAndReorderIsANewArrival) {
    Sprite* parent = Sprite::create("parent.png");
    Sprite* a = Sprite::create("a.png");
    Sprite* b = Sprite::create("b.png");
    Sprite* c = Sprite::create("c.png");
    Sprite* under = Sprite::create("under.png");
    Sprite* over = Sprite::create("over.png");
    parent->addChild(over, 1);
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(under, -1);
    parent->addChild(c);
    Scene* scene = Scene::create();
    scene->addChild(parent);
    run(scene);

    Recorder r;
    // The director now points at a local object, so the renderer has to be set back to null before
    // the test returns.
    director()->setRenderer(&r);
    director()->drawScene();
    // Negative z draws before the parent's own picture, zero and above after it. The sprite named
    // over was added first but comes last, because z counts before arrival.
    EXPECT_THAT(r.drawn, testing::ElementsAre("under.png", "parent.png", "a.png", "b.png", "c.png", "over.png"));

    parent->reorderChild(a, 0);  // same z, but now the latest arrival
    b->setZOrder(1);             // joins z 1 after `over`
    r.drawn.clear();
    director()->drawScene();
    // At z 0, c now precedes a; at z 1, b follows over. Sorting by z alone, with the old arrival
    // order kept, would leave a before c.
    EXPECT_THAT(r.drawn, testing::ElementsAre("under.png", "parent.png", "c.png", "a.png", "over.png", "b.png"));

    a->setVisible(false);  // hidden: neither it nor its children draw
    // The child is visible itself, so its absence below shows that a hidden node cuts off its
    // whole subtree.
    a->addChild(Sprite::create("a_child.png"));
    r.drawn.clear();
    director()->drawScene();
    EXPECT_THAT(r.drawn, testing::ElementsAre("under.png", "parent.png", "c.png", "over.png", "b.png"));
    director()->setRenderer(nullptr);
}

TEST_F(NodeTest, TreeEdgeCases) {
    Node* parent = Node::create();
    // A null child is refused with a log line and leaves the tree unchanged.
    parent->addChild(nullptr);
    EXPECT_TRUE(findLog("null child"));
    EXPECT_EQ(parent->getChildrenCount(), 0);

    Node* a = Node::create();
    EXPECT_EQ(a->getTag(), kNodeTagInvalid);
    Node* stranger = Node::create();
    parent->addChild(a, 0, 1);
    parent->addChild(Node::create(), 0, 2);
    parent->removeChild(stranger);  // not a child: nothing happens
    EXPECT_EQ(parent->getChildrenCount(), 2);
    EXPECT_EQ(parent->getChildByTag(1), a);
    parent->removeChildByTag(2);
    EXPECT_EQ(parent->getChildByTag(2), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1);

    // A second parent is refused instead of corrupting both trees.
    Node* other = Node::create();
    other->addChild(a);
    EXPECT_EQ(a->getParent(), parent);
    EXPECT_EQ(other->getChildrenCount(), 0);
    // The count includes the node it is asked of: parent and a make 2.
    EXPECT_EQ(parent->countNodes(), 2);
}

TEST_F(NodeTest, SpriteTakesTheSizeOfEachNewPicture) {
    Sprite* s = sprite(40, 30);
    EXPECT_EQ(s->getContentSize(), Size(40, 30));
    setPictureSize("wide.png", Size(200, 10));
    s->setTexture("wide.png");
    EXPECT_EQ(s->getContentSize(), Size(200, 10));
    EXPECT_EQ(s->getTextureName(), "wide.png");
    s->setPosition(100, 100);
    // The anchor is a fraction of the size, so the centre stays at (100, 100): 200 x 10 around it
    // starts at x 0 and y 95.
    expectRect(s->boundingBox(), 0, 95, 200, 10, "new picture about the same centre");
}

TEST_F(NodeTest, OpacityStaysAnExactByte) {
    Node* n = Node::create();
    // Values such as 150 and 254 could come back one lower if opacity passed through a fraction
    // and was cut off.
    for (int v : {150, 254, 255, 0}) {
        n->setOpacity(v);
        EXPECT_EQ(n->getOpacity(), v);
    }
    // Out-of-range values are clamped. Plain narrowing to a byte would wrap 300 to 44 and -5 to
    // 251.
    n->setOpacity(300);
    EXPECT_EQ(n->getOpacity(), 255);
    n->setOpacity(-5);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST(RectTest, EdgesTouchingCountAsInside) {
    Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5)));
    // The two rectangles share just the corner (10, 10), which is enough to count as meeting.
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    EXPECT_EQ(r.getMidX(), 5);
}

}  // namespace
