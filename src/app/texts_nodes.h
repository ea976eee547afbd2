/*
 * Wording for the distance and angle labels of the measuring read-out, and for the two refusals
 * given when a node cannot be removed or a track cannot be split. Each entry holds German, English
 * and French.
 */
#pragma once
// Texts of node editing and of the measuring read-out.

#include "app/language.h"

namespace corvenna::tx {

inline constexpr TText MeasureDistance{"Abstand:", "Distance:", "Distance :"};
inline constexpr TText MeasureAngle{"Winkel:", "Angle:", "Angle :"};
// States the minimums: two nodes for a track and three for a zone. A removal that would go below
// them is refused, and the node remains.
inline constexpr TText NodeNotRemovable{
    "Eine Leiterbahn braucht mindestens zwei Knoten, eine Fläche mindestens drei. Der Knoten bleibt.",
    "A track needs at least two nodes and a zone at least three. The node stays.",
    "Une piste a besoin d'au moins deux nœuds et une surface d'au moins trois. Le nœud reste."};
inline constexpr TText NodeNotSplittable{
    "Eine Leiterbahn lässt sich nur an einem inneren Knoten trennen.",
    "A track can only be split at an inner node.",
    "Une piste ne peut être coupée qu'à un nœud intérieur."};

} // namespace corvenna::tx
