-- ibpsList rows of the BEPS service and reconciliation types, the SAPS types
-- and the charge list pbcs.608: one row per type the windows compose, the
-- receipts answer with or the stores keep.
-- 报文类型号 is the full identifier with its version (pbcs.608 for 608).
-- 大小额类型 1 gives a message the large-value work date (大额工作日): the
-- settlement account types of SAPS and PBCS; 2 the bulk one (小额工作日):
-- the BEPS types and the BEPS/IBPS netting notice 603.
-- 回执code is the receipt shown beside a stored message: the reply of the
-- central side or the other bank for a request, 990 for the answers the bank
-- side sends in.
-- 执行权限 as the search window reads it: 1 lists a type among received and
-- sent messages (the bank side sends it in too), 0 among sent ones only
-- (types only the simulator sends).
-- 小额循环字段 stays empty: none of these types is built as a batch.
insert into ibpsList (ibpstype, 报文类型号, ibpsname, 大小额类型, 回执code, 执行权限, 小额循环字段) values
  ('403', 'beps.403.001.01', '发票打印申请报文', 2, '404', 1, null),
  ('404', 'beps.404.001.01', '发票打印回应报文', 2, '990', 1, null),
  ('411', 'beps.411.001.01', '借记业务止付申请报文', 2, '412', 1, null),
  ('412', 'beps.412.001.01', '借记业务止付应答报文', 2, '', 0, null),
  ('413', 'beps.413.001.01', '实时业务冲正申请报文', 2, '414', 1, null),
  ('414', 'beps.414.001.01', '实时业务冲正应答报文', 2, '', 0, null),
  ('415', 'beps.415.001.01', '实时业务冲正通知报文', 2, '', 0, null),
  ('418', 'beps.418.001.01', '支票圈存管理报文', 2, '419', 1, null),
  ('419', 'beps.419.001.01', '支票圈存管理应答报文', 2, '990', 1, null),
  ('720', 'beps.720.001.01', '小额业务对账申请报文', 2, '721', 1, null),
  ('721', 'beps.721.001.01', '小额业务包汇总核对报文', 2, '', 0, null),
  ('722', 'beps.722.001.01', '小额业务包明细核对申请报文', 2, '723', 1, null),
  ('723', 'beps.723.001.01', '小额业务包明细核对应答报文', 2, '', 0, null),
  ('724', 'beps.724.001.01', '小额业务包下载申请报文', 2, '725', 1, null),
  ('725', 'beps.725.001.01', '小额业务包下载申请应答报文', 2, '', 0, null),
  ('726', 'beps.726.001.01', '小额预对账报文', 2, '', 0, null),
  ('360', 'saps.360.001.01', '筹措资金通知报文', 1, '', 0, null),
  ('362', 'saps.362.001.01', '余额告警通知报文', 1, '', 0, null),
  ('364', 'saps.364.001.01', '清算排队查询应答报文', 1, '', 0, null),
  ('367', 'saps.367.001.01', '清算账户信息查询应答报文', 1, '', 0, null),
  ('369', 'saps.369.001.01', '开户单位全面流动性应答报文', 1, '', 0, null),
  ('372', 'saps.372.001.01', '账户管理通知报文', 1, '', 0, null),
  ('374', 'saps.374.001.01', '清算账户自动拆借管理申请报文', 1, '375', 1, null),
  ('375', 'saps.375.001.01', '清算账户自动拆借管理应答报文', 1, '', 0, null),
  ('603', 'saps.603.001.01', '小额/网银净额清算通知报文', 2, '', 0, null),
  ('604', 'saps.604.001.01', '清算回执报文', 1, '', 0, null),
  ('606', 'saps.606.001.01', '清算账户记账通知报文', 1, '', 0, null),
  ('607', 'saps.607.001.01', '日间透支计息扣款通知报文', 1, '', 0, null),
  ('608', 'pbcs.608.001.01', '计费与返还清单报文', 1, '', 0, null),
  ('615', 'saps.615.001.01', '资金池/自动拆借管理查询应答报文', 1, '', 0, null),
  ('736', 'saps.736.001.01', '清算账户日报表下载报文', 1, '', 0, null);
