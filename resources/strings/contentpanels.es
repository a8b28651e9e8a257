# Content panels: text, clip art and calendar (Spanish).
61449	DejaVu Sans
61450	@IPAPGothic
61451	Normal
61452	Negrita
61453	Cursiva
61454	Negrita cursiva
61460	$UElija una ilustración
61461	Si todo está bien, haga clic en [Siguiente]
61465	$UEscriba su texto
61507	Si todo está bien, haga clic en [Siguiente]
# Tooltips and status texts by control
2504	Alinear a la izquierda
2505	Centrar
2506	Alinear a la derecha
2508	Cambiar el color del texto
2601	Haga clic en [Cambiar color...] para colorear la ilustración.
# Text panel (template 139)
13901	&Entrada:
13902	&Fuente:
13903	Es&tilo:
13904	Ta&maño:
13905	Escritura vertical
13906	&Cambiar...
13907	Renglones
13908	Ajustar a la línea base
13909	Alineación:
13910	Color:
13911	El texto no cabe en su espacio ni con el tamaño más pequeño: acórtelo o use menos líneas.
13912	Reducido para que quepa en su espacio (%1 puntos).
# Clip-art panel (template 140)
14001	&Grupo:
14002	Color:
14003	&Cambiar color...
# Calendar panel (template 141)
14101	Año/mes inicial
14102	Año
14103	Mes
14104	Semana desde el lunes
14105	Domingos en rojo
14106	Sábados en azul
14107	Marcar días especiales
14108	Color
14109	Marca
14110	&Cambiar color...
14111	Festivos
14112	&País:
14113	&Región:
