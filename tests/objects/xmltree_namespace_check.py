#!/usr/bin/env python3
"""Checks the XML tree file that xmltree_tool writes with a namespace-aware parser of its own.

Usage: xmltree_namespace_check.py <xmltree_tool> <tree file>

The root must be XMLTEQTree in the 0.4 element-tree namespace with the two declarations; every
other element and every attribute (namespace declarations aside) must be in the tag namespace
under the prefix t; every object of the tree must be written in full exactly once.
"""
import os
import subprocess
import sys
import tempfile
import xml.dom.minidom

TREE_NS = "x-schemas:x-zmtsystem:/schemas/teqobjs.0.4.xml"
TAG_NS = "x-schemas:x-zmtsystem:/schemas/tree-teqobjs.0.4.xml"
XMLNS_NS = "http://www.w3.org/2000/xmlns/"


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def check(tool, tree_file):
    with tempfile.TemporaryDirectory() as directory:
        out = os.path.join(directory, "tree.xml")
        result = subprocess.run([tool, tree_file, out], capture_output=True, text=True, check=False)
        if result.returncode != 0:
            fail("xmltree_tool: " + result.stderr.strip())
        objects = int(result.stdout.strip())
        document = xml.dom.minidom.parse(out)

    root = document.documentElement
    if root.localName != "XMLTEQTree" or root.namespaceURI != TREE_NS or root.prefix is not None:
        fail("root is %r in %r" % (root.tagName, root.namespaceURI))
    if root.getAttribute("xmlns") != TREE_NS or root.getAttribute("xmlns:t") != TAG_NS:
        fail("root declarations")

    full = set()
    stack = [root]
    while stack:
        element = stack.pop()
        for child in element.childNodes:
            if child.nodeType == child.ELEMENT_NODE:
                stack.append(child)
            elif child.nodeType == child.TEXT_NODE and element is root and child.data.strip():
                fail("text directly under the root")
        for index in range(element.attributes.length):
            attribute = element.attributes.item(index)
            if attribute.namespaceURI == XMLNS_NS:
                continue
            if attribute.namespaceURI != TAG_NS or attribute.prefix != "t":
                fail("attribute %s of %s in %r" % (attribute.name, element.tagName, attribute.namespaceURI))
        if element is root:
            continue
        if element.namespaceURI != TAG_NS or element.prefix != "t":
            fail("element %s in %r" % (element.tagName, element.namespaceURI))
        if element.localName == "TEQ" and element.hasAttributeNS(TAG_NS, "H"):
            handle = int(element.getAttributeNS(TAG_NS, "H"))
            if handle in full:
                fail("object %d written twice" % handle)
            full.add(handle)
    if len(full) != objects:
        fail("%d objects written in full, the tree holds %d" % (len(full), objects))
    print("ok: %d objects" % objects)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        fail(__doc__)
    check(sys.argv[1], sys.argv[2])
