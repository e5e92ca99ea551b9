// The pattern compiler (patterns to a nondeterministic automaton, one fragment per operator)
// and the subset construction that turns the union of the patterns into a PatternDfa.
#include "sopatterndfa.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <stdexcept>

namespace {

using CharSet = std::bitset<256>;

// One node of the nondeterministic automaton: at most one character edge and any number of
// empty edges; pattern >= 0 marks the final node of that pattern.
struct NfaNode {
    // Meaningful only when target is not -1.
    CharSet set;
    int target = -1;
    std::vector<int> empty;
    int pattern = -1;
};

// A piece of the automaton with one entry and one exit, both node indices. Nothing leaves the exit
// yet when an operator receives the fragment, so it can be extended from there. For an empty
// sequence both are the same node.
struct Fragment {
    int start;
    int end;
};

// A recursive descent over the pattern in which each level binds tighter than the one calling it:
// alternation, sequence, postfix operator, atom. Nodes are appended to the caller's vector, so
// several patterns can share one automaton.
class PatternCompiler {
public:
    PatternCompiler(std::vector<NfaNode>& nodes, const char* pattern) : mNodes(nodes), mCursor(pattern) {}

    Fragment Compile()
    {
        Fragment whole = Alternation();
        // Sequence stops at the end, at "|" or at ")", and Alternation consumes each "|", so what
        // is left here can only be an unmatched ")".
        if (*mCursor) Fail();
        return whole;
    }

private:
    [[noreturn]] static void Fail() { throw std::invalid_argument("malformed scanner pattern"); }

    // Returns an index and not a reference, because adding a node may move the whole vector.
    int NewNode()
    {
        mNodes.emplace_back();
        return static_cast<int>(mNodes.size() - 1);
    }
    void Link(int from, int to) { mNodes[static_cast<size_t>(from)].empty.push_back(to); }

    Fragment Alternation()
    {
        Fragment first = Sequence();
        if (*mCursor != '|') return first;
        const Fragment joined{NewNode(), NewNode()};
        Link(joined.start, first.start);
        Link(first.end, joined.end);
        while (*mCursor == '|') {
            ++mCursor;
            const Fragment next = Sequence();
            Link(joined.start, next.start);
            Link(next.end, joined.end);
        }
        return joined;
    }

    Fragment Sequence()
    {
        // A sequence without items is this single node and matches the empty text, so "a|" and
        // "()" are valid patterns.
        const int start = NewNode();
        int end = start;
        while (*mCursor && *mCursor != '|' && *mCursor != ')') {
            const Fragment item = Repetition();
            Link(end, item.start);
            end = item.end;
        }
        return {start, end};
    }

    Fragment Repetition()
    {
        Fragment item = Atom();
        // Operators may be stacked, each wrapping the result of the one before: "a+?" makes the
        // whole of "a+" optional.
        for (;;) {
            const char op = *mCursor;
            if (op != '?' && op != '*' && op != '+') return item;
            ++mCursor;
            const Fragment wrapped{NewNode(), NewNode()};
            Link(wrapped.start, item.start);
            Link(item.end, wrapped.end);
            // The first edge skips the item and the second repeats it: "?" gets only the skip, "+"
            // only the repeat, "*" both.
            if (op != '+') Link(wrapped.start, wrapped.end);
            if (op != '?') Link(item.end, item.start);
            item = wrapped;
        }
    }

    Fragment Atom()
    {
        const char c = *mCursor;
        // A postfix operator with nothing before it is malformed. "|" and ")" do not arrive here,
        // because Sequence stops at them.
        if (c == '\0' || c == '?' || c == '*' || c == '+') Fail();
        if (c == '(') {
            ++mCursor;
            const Fragment inner = Alternation();
            if (*mCursor != ')') Fail();
            ++mCursor;
            return inner;
        }
        CharSet set;
        if (c == '[') {
            ++mCursor;
            set = Class();
        } else if (c == '.') {
            ++mCursor;
            set.set();
            set.reset('\n');
        } else {
            set.set(Literal());
        }
        const Fragment edge{NewNode(), NewNode()};
        mNodes[static_cast<size_t>(edge.start)].set = set;
        mNodes[static_cast<size_t>(edge.start)].target = edge.end;
        return edge;
    }

    // One character, an escape included; the cursor moves past it.
    unsigned char Literal()
    {
        // Going through unsigned char keeps bytes above 127 as 128 to 255, so that they are valid
        // positions in a CharSet.
        unsigned char c = static_cast<unsigned char>(*mCursor++);
        if (c != '\\') return c;
        c = static_cast<unsigned char>(*mCursor++);
        if (c == '\0') Fail();
        if (c == 'n') return '\n';
        if (c == 't') return '\t';
        return c;
    }

    // The class after its "[", up to and past its "]".
    CharSet Class()
    {
        CharSet set;
        const bool negated = *mCursor == '^';
        if (negated) ++mCursor;
        while (*mCursor != ']') {
            if (*mCursor == '\0') Fail();
            const unsigned char low = Literal();
            unsigned char high = low;
            // A "-" makes a range only if a character other than "]" follows. In "[a-c-]" the
            // first "-" gives a to c and the last is read as a character of its own. At the end of
            // the pattern no range is tried, and the loop reports the missing "]".
            if (mCursor[0] == '-' && mCursor[1] != ']' && mCursor[1] != '\0') {
                ++mCursor;
                high = Literal();
                if (high < low) Fail();
            }
            // The counter is wider than a byte: an unsigned char could never exceed a high of 255,
            // and the loop would not end.
            for (unsigned c = low; c <= high; ++c)
                set.set(c);
        }
        ++mCursor;
        // The complement covers all 256 bytes, so "[^a]" matches a newline although "." does not.
        return negated ? ~set : set;
    }

    std::vector<NfaNode>& mNodes;
    const char* mCursor;
};

using NodeSet = std::vector<int>; // sorted node numbers

// Adds each node reachable over empty edges. The seen marks absorb duplicate seeds and end the
// cycles that "*" and "+" create. The result is sorted so that equal sets compare equal as map
// keys; without seeds it is empty.
NodeSet Closure(const std::vector<NfaNode>& nodes, NodeSet seeds)
{
    std::vector<bool> seen(nodes.size());
    NodeSet result;
    while (!seeds.empty()) {
        const int node = seeds.back();
        seeds.pop_back();
        if (seen[static_cast<size_t>(node)]) continue;
        seen[static_cast<size_t>(node)] = true;
        result.push_back(node);
        for (int next : nodes[static_cast<size_t>(node)].empty)
            seeds.push_back(next);
    }
    std::sort(result.begin(), result.end());
    return result;
}

} // namespace

// Compiles the patterns into one automaton, groups the bytes into columns, numbers the reachable
// node sets as states, and finally flattens these into steps. A pattern's position in the list is
// its number and its priority.
PatternDfa::PatternDfa(const std::vector<const char*>& patterns)
{
    std::vector<NfaNode> nodes(1); // node 0 starts every pattern
    for (size_t i = 0; i < patterns.size(); ++i) {
        const Fragment fragment = PatternCompiler(nodes, patterns[i]).Compile();
        nodes[static_cast<size_t>(fragment.end)].pattern = static_cast<int>(i);
        nodes[0].empty.push_back(fragment.start);
    }

    // Characters that every edge treats alike share one column of the table.
    std::vector<CharSet> edgeSets;
    for (const NfaNode& node : nodes)
        if (node.target >= 0 && std::find(edgeSets.begin(), edgeSets.end(), node.set) == edgeSets.end())
            edgeSets.push_back(node.set);
    // The signature records which edge sets contain the byte. With "a" and "[ab]" as patterns, a
    // is in both sets, b in one and every other byte in none, which makes three columns.
    std::map<std::vector<bool>, uint8_t> columns;
    std::vector<unsigned> representative;
    for (unsigned c = 0; c < 256; ++c) {
        std::vector<bool> signature;
        for (const CharSet& set : edgeSets)
            signature.push_back(set.test(c));
        // At byte c at most c columns exist, so the new number is at most 255 and fits in uint8_t.
        auto [it, added] = columns.emplace(signature, static_cast<uint8_t>(columns.size()));
        if (added) representative.push_back(c);
        mClassOf[c] = it->second;
    }
    const size_t classCount = representative.size();
    std::vector<int16_t> nextStates;
    std::vector<int16_t> acceptsOf;
    std::vector<uint8_t> movesOf;

    std::map<NodeSet, int16_t> known;
    std::vector<NodeSet> states;
    // Gives the number of a node set, and a new number if the set has not been met before. A new
    // set is also appended to states, which queues it for the loop below. The empty set is no
    // state at all.
    auto stateOf = [&](NodeSet set) -> int16_t {
        if (set.empty()) return kNoState;
        auto found = known.find(set);
        if (found != known.end()) return found->second;
        // Keeps each state number within int16_t.
        if (states.size() >= 0x7fff) throw std::invalid_argument("scanner patterns too large");
        const auto id = static_cast<int16_t>(states.size());
        known.emplace(set, id);
        states.push_back(std::move(set));
        return id;
    };
    // The start set must be entered first so that it gets number 0, which the start step below
    // relies on.
    stateOf(Closure(nodes, {0}));
    // The vector grows while it is being walked, so the loop ends once no step leads to a new set.
    for (size_t s = 0; s < states.size(); ++s) {
        int16_t accepts = -1;
        for (int node : states[s]) {
            const int pattern = nodes[static_cast<size_t>(node)].pattern;
            // The lowest pattern number wins. With "if" as pattern 0 and "[a-z]+" as pattern 1,
            // the state after "if" holds both final nodes and accepts 0.
            if (pattern >= 0 && (accepts < 0 || pattern < accepts)) accepts = static_cast<int16_t>(pattern);
        }
        bool moves = false;
        for (size_t column = 0; column < classCount; ++column) {
            NodeSet reached;
            for (int node : states[s]) {
                const NfaNode& n = nodes[static_cast<size_t>(node)];
                // One byte can stand for its whole column, since all bytes in it belong to the
                // same edge sets.
                if (n.target >= 0 && n.set.test(representative[column])) reached.push_back(n.target);
            }
            // states may grow here, so the current state is read again by index afterwards.
            const int16_t next = stateOf(Closure(nodes, std::move(reached)));
            nextStates.push_back(next);
            moves = moves || next != kNoState;
        }
        acceptsOf.push_back(accepts);
        movesOf.push_back(moves ? 1 : 0);
    }
    // At most 0x7fff states of at most 256 classes: every row fits in int32_t.
    const auto stepTo = [&](int16_t state) -> Step {
        if (state == kNoState) return {-1, kNoState, -1};
        const auto index = static_cast<size_t>(state);
        // With 3 classes, state 2 starts at row 6. A state without moves gets -1, although its
        // entries are still in the table.
        const int32_t row = movesOf[index] ? static_cast<int32_t>(index * classCount) : -1;
        return {row, state, acceptsOf[index]};
    };
    // Steps are made only now because each one copies what its target state accepts and whether it
    // moves, and a target may be numbered after the state that leads to it.
    mSteps.reserve(nextStates.size());
    for (const int16_t next : nextStates) mSteps.push_back(stepTo(next));
    mStartStep = stepTo(0);
}
