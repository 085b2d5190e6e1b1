# Circles of units: a unit is a .cpp with its .h (one path without the ending), and an arrow
# goes from a unit to each other unit whose header it includes. Reads lines "FROM TO" (both
# units, paths below src/ without the ending) and prints each circle, a strongly connected set
# of two or more units, as "circle: a -> b -> ... -> a", one path through it. Exit status 1 when
# there is one.
{
  if ($1 == $2) next
  if (!(($1, $2) in edge)) {
    edge[$1, $2] = 1
    out[$1] = out[$1] " " $2
  }
  node[$1] = 1
  node[$2] = 1
}

# Tarjan's strongly connected components, in the order the units sort.
function connect(v,    i, n, targets, w) {
  index_of[v] = next_index
  low[v] = next_index
  next_index++
  stack[++top] = v
  on_stack[v] = 1
  n = split(out[v], targets, " ")
  for (i = 1; i <= n; i++) {
    w = targets[i]
    if (!(w in index_of)) {
      connect(w)
      if (low[w] < low[v]) low[v] = low[w]
    } else if (on_stack[w] && index_of[w] < low[v]) {
      low[v] = index_of[w]
    }
  }
  if (low[v] == index_of[v]) {
    count = 0
    do {
      w = stack[top--]
      on_stack[w] = 0
      member[++count] = w
      component[w] = v
    } while (w != v)
    if (count > 1) report(v, count, members_of(count))
  }
}

# The units of the set just taken off the stack, sorted, joined by ", ".
function members_of(count,    i, j, t, list) {
  for (i = 2; i <= count; i++) {
    t = member[i]
    for (j = i - 1; j >= 1 && member[j] > t; j--) member[j + 1] = member[j]
    member[j + 1] = t
  }
  list = member[1]
  for (i = 2; i <= count; i++) list = list ", " member[i]
  return list
}

# One circle through the set rooted at `root`: from the root along arrows inside the set, a
# breadth-first search back to the root.
function report(root, count, members,    queue, head, tail, seen, from, v, n, targets, i, w, path) {
  head = 1
  tail = 0
  queue[++tail] = root
  split("", seen)
  split("", from)
  while (head <= tail) {
    v = queue[head++]
    n = split(out[v], targets, " ")
    for (i = 1; i <= n; i++) {
      w = targets[i]
      if (component[w] != root) continue
      if (w == root) {
        path = root
        for (; v != root; v = from[v]) path = v " -> " path
        print "circle of " count " units (" members "): " root " -> " path
        circles++
        return
      }
      if (!(w in seen)) {
        seen[w] = 1
        from[w] = v
        queue[++tail] = w
      }
    }
  }
}

END {
  next_index = 0
  top = 0
  n = 0
  for (v in node) names[++n] = v
  # A plain insertion sort keeps the output the same on every awk.
  for (i = 2; i <= n; i++) {
    v = names[i]
    for (j = i - 1; j >= 1 && names[j] > v; j--) names[j + 1] = names[j]
    names[j + 1] = v
  }
  for (i = 1; i <= n; i++) {
    v = names[i]
    m = split(out[v], targets, " ")
    # Arrows in sorted order too.
    for (a = 2; a <= m; a++) {
      t = targets[a]
      for (b = a - 1; b >= 1 && targets[b] > t; b--) targets[b + 1] = targets[b]
      targets[b + 1] = t
    }
    out[v] = ""
    for (a = 1; a <= m; a++) out[v] = out[v] " " targets[a]
  }
  for (i = 1; i <= n; i++) if (!(names[i] in index_of)) connect(names[i])
  exit (circles > 0 ? 1 : 0)
}
